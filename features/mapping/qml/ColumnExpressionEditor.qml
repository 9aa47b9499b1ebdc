import QtQuick
import Pindrel.Expressions
import Pindrel.Mapping

// The expression editor of the column being edited, made anew for each opening (a fresh evaluator). Save
// stores the text through the model; Cancel stores nothing. Either way it is `finished`.
ExpressionEditor {
    id: root
    required property ColumnExpression owner
    signal finished()

    engine: root.owner.engine
    connectionId: root.owner.connectionId
    database: root.owner.database
    table: root.owner.table
    column: root.owner.column
    sourceType: root.owner.sourceType
    targetType: root.owner.targetType
    filter: root.owner.filter
    sourceEngine: root.owner.sourceEngine
    expression: root.owner.expression
    onSaved: (text) => {
        root.owner.save(text)
        root.finished()
    }
    onCancelled: root.finished()
}
