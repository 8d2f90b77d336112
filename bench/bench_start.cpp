// SPDX-License-Identifier: GPL-3.0-or-later
// From exec to a visible window: the program's main menu against a bare Qt
// window showing one Japanese label (bench_bare_window), started alternately
// on the X server of DISPLAY (no window manager needed). A window counts as
// visible once it is mapped and the pixel at its centre is no longer the black
// of an unpainted window.
//   bench_start KIVORA BARE [RUNS]      (RUNS of each, default 15)
// The program runs in a scratch folder of its own, so its record is a fresh one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string windowName(xcb_connection_t *c, xcb_window_t w)
{
    const auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    static const xcb_atom_t netName = atom("_NET_WM_NAME");
    static const xcb_atom_t utf8 = atom("UTF8_STRING");
    xcb_get_property_reply_t *r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, netName, utf8, 0, 256), nullptr);
    std::string name;
    if (r) {
        name.assign(static_cast<const char *>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
        free(r);
    }
    return name;
}

// The centre pixel of w, or 0 when it cannot be read.
uint32_t centrePixel(xcb_connection_t *c, xcb_window_t w)
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return 0;
    const int16_t x = int16_t(g->width / 2), y = int16_t(g->height / 2);
    free(g);
    xcb_get_image_reply_t *img =
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, x, y, 1, 1, ~0u), nullptr);
    if (!img)
        return 0;
    uint32_t v = 0;
    std::memcpy(&v, xcb_get_image_data(img), std::min<size_t>(4, size_t(xcb_get_image_data_length(img))));
    free(img);
    return v & 0xffffff;
}

// ms from exec to the visible window called name; -1 if none within 20 s.
double startOnce(xcb_connection_t *c, xcb_window_t root, const std::string &exe, const std::string &dir,
                 const std::string &name)
{
    // Events of earlier runs are of no interest.
    while (xcb_generic_event_t *e = xcb_poll_for_event(c))
        free(e);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv{const_cast<char *>(exe.c_str()), nullptr};
    const auto t0 = Clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        return -1;
    posix_spawn_file_actions_destroy(&actions);
    double result = -1;
    xcb_window_t mapped = XCB_WINDOW_NONE;
    while (Clock::now() - t0 < std::chrono::seconds(20)) {
        xcb_generic_event_t *e = xcb_poll_for_event(c);
        if (!e) {
            if (mapped != XCB_WINDOW_NONE && centrePixel(c, mapped) != 0) {
                result = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            continue;
        }
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *m = reinterpret_cast<xcb_map_notify_event_t *>(e);
            if (windowName(c, m->window) == name)
                mapped = m->window;
        }
        free(e);
    }
    (void)root;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_start KIVORA BARE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/kivora-start-XXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    const fs::path scratch = tmpl;
    fs::copy_file(argv[1], scratch / "kivora");
    fs::create_directories(scratch / "config");
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);

    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server at DISPLAY\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const std::string program = (scratch / "kivora").string(), bare = fs::absolute(argv[2]).string();
    std::vector<double> menu, window;
    for (int i = 0; i < runs; ++i) {
        // Alternated, the first of each pair changing sides.
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == (i % 2 == 0))
                menu.push_back(startOnce(c, root, program, scratch.string(), "Kivora\u3000\uff5e\u4e09\u7d1a\uff5e"));
            else
                window.push_back(startOnce(c, root, bare, scratch.string(), "bare"));
        }
        std::printf("run %2d: main menu %7.1f ms, bare window %7.1f ms\n", i + 1, menu.back(), window.back());
        std::fflush(stdout);
    }
    const double m = median(menu), w = median(window);
    std::printf("median: main menu %.1f ms, bare window %.1f ms, ratio %.2f   (goal: at most 1.5)\n", m, w, m / w);
    xcb_disconnect(c);
    fs::remove_all(scratch);
    return 0;
}
