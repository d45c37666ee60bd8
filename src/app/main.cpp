// The program's entry point.
#include <QApplication>
#include <QLabel>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLabel label(QString::fromUtf8("ルポカ: 画面はまだ組み込まれていません。"));
    label.setWindowTitle(QString::fromUtf8("無題 - ルポカ"));
    label.resize(480, 120);
    label.show();
    return app.exec();
}
