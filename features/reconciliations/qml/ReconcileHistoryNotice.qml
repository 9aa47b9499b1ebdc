import QtQuick
import Pindrel.Design
import Pindrel.Reconciliations

// One of the history's callouts, made only while it shows: the failed load, or the empty project's note.
Callout {
    property ReconcileModel model
    /// True for the failed load, false for the empty project's note.
    property bool failure
    objectName: failure ? "historyError" : "emptyCallout"
    text: model ? (failure ? model.error : model.emptyCallout) : ""
    role: failure ? StatusRole.Danger : StatusRole.Info
    reportable: true
}
