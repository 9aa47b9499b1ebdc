import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Snapshots

// The run view's "What to try" panel, in its own file so that the view makes it only for a run that has a
// remedy; the view sets `run` once loaded.
Panel {
    id: remedy
    property SnapshotRunFigures run: null
    title: SnapshotsWords.whatToTry
    systemImage: "wrench.and.screwdriver"
    TextEdit {
        Layout.fillWidth: true
        readOnly: true
        selectByMouse: true
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: remedy.run?.remedy ?? ""
        font: Theme.type.body
        color: Theme.palette.textPrimary
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
