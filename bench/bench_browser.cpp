// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of the kanji browser: pages through all four frequency lists and
// steps the card through all 582 kanji, three times over, painting every page
// and card as the screen would. Prints resident memory after each pass and
// the peak. Run from a Release build; sanitizers inflate the figures.
#include "app/mainmenu.h"
#include "app/splash.h"
#include "gui/kanji/kanjicard.h"
#include "gui/kanji/kanjilistscreen.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace kivora;

namespace {

void pass(Context &ctx, MainMenu *toc, int &pages, int &cards)
{
    for (int type = 1; type <= 4; ++type) {
        KanjiListScreen list(ctx, toc);
        prepareCharList(ctx, list, type);
        for (;;) {
            (void)list.grab();
            ++pages;
            if (list.currentPage() >= list.pageCount())
                break;
            list.nextPage();
        }
        if (type != 1)
            continue;
        KanjiCard card(ctx, &list);
        card.openAt(0);
        for (;;) {
            (void)card.grab();
            ++cards;
            if (card.position() >= card.lastPosition())
                break;
            card.nextPage();
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setupFonts();
    QTemporaryDir dir;
    Context ctx;
    ctx.confPath = dir.filePath(QStringLiteral("conf.ini"));
    std::unique_ptr<MainMenu> toc(runStartup(ctx));
    std::printf("after start-up: RSS %ld kB\n", statusKb("VmRSS"));

    // Three passes by default; more on the command line to watch the trend.
    const int passes = qMax(3, argc > 1 ? atoi(argv[1]) : 3);
    std::vector<long> rss(size_t(passes) + 1);
    for (int p = 1; p <= passes; ++p) {
        int pages = 0, cards = 0;
        QElapsedTimer t;
        t.start();
        pass(ctx, toc.get(), pages, cards);
        QApplication::processEvents();
        rss[size_t(p)] = statusKb("VmRSS");
        std::printf("pass %d: %d list pages, %d cards in %lld ms; RSS %ld kB\n", p, pages, cards,
                    static_cast<long long>(t.elapsed()), rss[size_t(p)]);
    }
    std::printf("peak RSS %ld kB (target at most 61440 kB); pass 2 -> 3: %+ld kB\n", statusKb("VmHWM"),
                rss[3] - rss[2]);
    if (passes > 3)
        std::printf("pass 3 -> %d: %+ld kB\n", passes, rss[size_t(passes)] - rss[3]);
    return 0;
}
