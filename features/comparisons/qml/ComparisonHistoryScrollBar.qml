import QtQuick.Controls

// The history's sideways scroll bar. Its own file, so that the history makes it only while its table is wider
// than the page.
ScrollBar {}
