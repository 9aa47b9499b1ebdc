import QtQuick
import QtQuick.Shapes
import QtQuick.Layouts
import Pindrel.Design

// A circular gauge: the track, an arc from the top clockwise over score / 100 of the circle in the role's
// colour, and the score with its caption in the middle.
Item {
    id: ring
    property int score
    property string caption
    property int role: StatusRole.Neutral
    property real size: 118
    readonly property real line: size * 0.1
    readonly property real radius: (size - line) / 2
    readonly property color solid: Theme.statusColors(role, Theme.palette).solid

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Theme.palette.panelRaised
            strokeWidth: ring.line
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.size / 2; centerY: ring.size / 2
                radiusX: ring.radius; radiusY: ring.radius
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.score > 0 ? ring.solid : "transparent"
            strokeWidth: ring.line
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.size / 2; centerY: ring.size / 2
                radiusX: ring.radius; radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(100, ring.score)) / 100
            }
        }
    }
    ColumnLayout {
        anchors.centerIn: parent
        spacing: 0
        PlainText {
            Layout.alignment: Qt.AlignHCenter
            text: ring.score
            font: Theme.type.numericLarge
            color: Theme.palette.textPrimary
        }
        PlainText {
            Layout.alignment: Qt.AlignHCenter
            text: ring.caption
            font: Theme.type.caption
            color: ring.solid
        }
    }
}
