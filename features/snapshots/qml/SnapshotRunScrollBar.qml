import QtQuick.Controls

// The grid's sideways scroll bar. Its own file, so that the view makes it only while the grid is wider than
// the page.
ScrollBar {}
