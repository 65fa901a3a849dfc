import QtQuick
import Veltora

// The quiz as the window shows it: the page with the dialog host above it.
Item {
    id: scene

    required property var test
    required property var questions

    QuizScreen {
        objectName: "page"
        anchors.fill: parent
        test: scene.test
        questions: scene.questions
        productName: "Veiligheid op de bouwplaats"
    }
    DialogHost {
        anchors.fill: parent
    }
}
