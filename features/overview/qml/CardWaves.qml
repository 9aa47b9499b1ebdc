import QtQuick
import QtQuick.Shapes
import Pindrel.Design

// Three still bands of sine waves in the card's tint along its bottom edge. Decorative only.
Shape {
    id: root
    property color tint
    /// Multiplies every wave's opacity (1.45 while the card is lit).
    property real strength: 1
    enabled: false
    Accessible.ignored: true

    /// The card's corner radius: the waves stay inside its rounded bottom corners.
    property real cornerRadius: 0

    // The bottom edge of the card at x, following its rounded corners.
    function bottomAt(x) {
        const r = Math.min(cornerRadius, width / 2, height);
        const d = x < r ? r - x : (x > width - r ? x - (width - r) : 0);
        return d > 0 ? height - r + Math.sqrt(r * r - d * d) : height;
    }
    // rise (the baseline's height above the bottom, and the amplitude's scale), cycles, phase
    function points(rise, cycles, phase) {
        const b = height * (1 - rise);
        const a = 0.38 * rise * height;
        let out = [];
        for (let i = 0; i <= 40; ++i) {
            const x = width * i / 40;
            out.push(Qt.point(x, Math.min(bottomAt(x), b + a * Math.sin(phase + 2 * Math.PI * cycles * i / 40))));
        }
        // Back along the bottom edge, finely around the corners.
        const r = Math.min(cornerRadius, width / 2);
        for (let i = 0; i <= 8; ++i) {
            const x = width - r * i / 8;
            out.push(Qt.point(x, bottomAt(x)));
        }
        for (let i = 0; i <= 8; ++i) {
            const x = r - r * i / 8;
            out.push(Qt.point(x, bottomAt(x)));
        }
        out.push(out[0]);
        return out;
    }

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: 0; y1: root.height * (1 - 0.58) - 6
            x2: 0; y2: root.height
            GradientStop { position: 0; color: Theme.opacity(root.tint, 0) }
            GradientStop { position: 1; color: Theme.opacity(root.tint, 0.07 * root.strength) }
        }
        PathPolyline { path: root.points(0.58, 1.15, 0) }
    }
    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: 0; y1: root.height * (1 - 0.42) - 6
            x2: 0; y2: root.height
            GradientStop { position: 0; color: Theme.opacity(root.tint, 0) }
            GradientStop { position: 1; color: Theme.opacity(root.tint, 0.1 * root.strength) }
        }
        PathPolyline { path: root.points(0.42, 1.6, 0.55) }
    }
    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: 0; y1: root.height * (1 - 0.28) - 6
            x2: 0; y2: root.height
            GradientStop { position: 0; color: Theme.opacity(root.tint, 0) }
            GradientStop { position: 1; color: Theme.opacity(root.tint, 0.14 * root.strength) }
        }
        PathPolyline { path: root.points(0.28, 0.95, 1.25) }
    }
}
