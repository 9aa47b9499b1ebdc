import QtQuick

// The items a LazyMenu adds as it first opens.
QtObject {
    default property list<Item> items
}
