// Real input through KWin, for tests/desktop_check.sh: sends pointer and key events through KWin's
// org_kde_kwin_fake_input protocol, which KWin treats as a device of its own, so they reach the
// active window as a user's would. One connection per call; the steps run in the given order:
//   kwin_fake_input STEP...
//   move X Y        the pointer to X, Y of the screen
//   click           the left button pressed and released
//   press CODE      the key with the evdev code CODE pressed (42 Shift, 125 Meta)
//   release CODE    ...and released
//   key CODE        pressed and released
//   wheel STEPS     the vertical wheel turned STEPS notches, down where positive
//   sleep MS        a pause
// Ends with 0 once KWin has taken every step, 2 on bad steps, 3 without the protocol.
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

enum { LeftButton = 0x110, Pressed = 1, Released = 0, VerticalAxis = 0 };

static struct org_kde_kwin_fake_input *fakeInput;

static void announced(void *data, struct wl_registry *registry, uint32_t name,
                      const char *interface, uint32_t version)
{
    (void)data;
    // Absolute motion came with version 3, keys with version 4.
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void withdrawn(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {announced, withdrawn};

static int number(const char *text, long *value)
{
    char *end;
    *value = strtol(text, &end, 10);
    return text[0] != '\0' && *end == '\0';
}

static void waitMs(long ms)
{
    const struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&wait, NULL);
}

int main(int argc, char *argv[])
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_fake_input: no Wayland display\n");
        return 3;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        fprintf(stderr, "kwin_fake_input: the compositor offers no org_kde_kwin_fake_input 4\n");
        return 3;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "desktop_check", "input of a test");

    for (int i = 1; i < argc; ++i) {
        const char *step = argv[i];
        long a = 0, b = 0;
        if (strcmp(step, "move") == 0 && i + 2 < argc && number(argv[i + 1], &a)
            && number(argv[i + 2], &b)) {
            org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_int(a),
                                                            wl_fixed_from_int(b));
            i += 2;
        } else if (strcmp(step, "click") == 0) {
            org_kde_kwin_fake_input_button(fakeInput, LeftButton, Pressed);
            wl_display_roundtrip(display);
            waitMs(20);
            org_kde_kwin_fake_input_button(fakeInput, LeftButton, Released);
        } else if ((strcmp(step, "press") == 0 || strcmp(step, "release") == 0
                    || strcmp(step, "key") == 0)
                   && i + 1 < argc && number(argv[i + 1], &a)) {
            if (step[0] != 'r')
                org_kde_kwin_fake_input_keyboard_key(fakeInput, (uint32_t)a, Pressed);
            if (step[0] == 'k') {
                wl_display_roundtrip(display);
                waitMs(20);
            }
            if (step[0] != 'p')
                org_kde_kwin_fake_input_keyboard_key(fakeInput, (uint32_t)a, Released);
            i += 1;
        } else if (strcmp(step, "wheel") == 0 && i + 1 < argc && number(argv[i + 1], &a)) {
            // One notch is 15 degrees of the wheel, as a mouse reports it.
            for (long n = 0; n < labs(a); ++n) {
                org_kde_kwin_fake_input_axis(fakeInput, VerticalAxis,
                                             wl_fixed_from_int(a > 0 ? 15 : -15));
                wl_display_roundtrip(display);
                waitMs(10);
            }
            i += 1;
        } else if (strcmp(step, "sleep") == 0 && i + 1 < argc && number(argv[i + 1], &a)) {
            waitMs(a);
            i += 1;
        } else {
            fprintf(stderr, "kwin_fake_input: bad step at %s\n", step);
            return 2;
        }
        wl_display_roundtrip(display);
    }
    wl_display_disconnect(display);
    return 0;
}
