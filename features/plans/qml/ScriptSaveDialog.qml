import QtQuick
import Pindrel.Design
import Pindrel.Plans

// The save panel for a SQL script: proposes `fileName` in the documents folder; `chosen` carries the place.
FileChooserDialog {
    id: root
    property string fileName
    signal chosen(url location)

    title: ScriptWords.saveTitle
    fileMode: FileChooserDialog.SaveFile
    nameFilters: ScriptWords.nameFilters
    defaultSuffix: "sql"
    selectedFile: ScriptFiles.proposedLocation(fileName)
    onAccepted: root.chosen(selectedFile)
}
