// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of bench_start: a bare Qt window showing one Japanese label.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("漢字データベース"));
    label.setWindowTitle(QStringLiteral("bare"));
    label.resize(779, 599);
    label.show();
    return app.exec();
}
