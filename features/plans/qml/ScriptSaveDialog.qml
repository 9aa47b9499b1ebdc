import QtQuick
import Pindrel.Design
import Pindrel.Plans

// The save panel for a SQL script: proposes `fileName` in the documents folder; `chosen` carries the place.
FileChooserDialog {
    id: root
    property string fileName
    signal chosen(url location)

    title: "Save SQL Script"
    fileMode: FileChooserDialog.SaveFile
    nameFilters: ["SQL script (*.sql)", "All files (*)"]
    defaultSuffix: "sql"
    selectedFile: ScriptFiles.proposedLocation(fileName)
    onAccepted: root.chosen(selectedFile)
}
