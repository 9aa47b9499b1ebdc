import QtQuick
import Pindrel.Design
import Pindrel.Mapping

// What the expression popup shows while the mapping has no source to try an expression against.
PlainText {
    padding: Theme.metrics.space6
    text: MappingWords.chooseSourceFirst
    font: Theme.type.body
    color: Theme.palette.textSecondary
}
