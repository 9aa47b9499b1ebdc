import QtQuick
import Pindrel.Design

// A capsule in a status role's colours: a leading symbol or dot, then the title. Never truncates. Lists
// repeat it on every row, so StatusCapsule lays it out and colours it in C++ and makes only the parts it shows.
StatusCapsule {
    Accessible.role: Accessible.StaticText
    Accessible.name: title
}
