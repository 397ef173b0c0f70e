// The list screen's yardstick as a whole program: opens the file, shows the latest check of
// each vehicle of company 1 (every check with --all) and writes a picture of the window.
//
//     minimal_list_program DATABASE PICTURE.png [--all]
#include "MinimalList.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: minimal_list_program DATABASE PICTURE.png [--all]\n");
        return 2;
    }
    try {
        bench::MinimalList list(bench::MinimalList::Open(arguments[1]));
        list.Search(1, 1);
        list.ShowUntilPainted();
        if (arguments.contains(QStringLiteral("--all")))
            list.SearchUntilPainted(1, 0);
        if (!list.grab().save(arguments[2]))
            throw std::runtime_error("the picture cannot be written");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "minimal_list_program: %s\n", error.what());
        return 1;
    }
    return 0;
}
