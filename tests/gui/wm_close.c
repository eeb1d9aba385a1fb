/* wm_close WINDOW_ID: asks a window to close as a window manager's close button does
 * (a WM_DELETE_WINDOW client message), for tests that run without a window manager.
 * Leaves only once the X server has handled the request: a busy server that finds the request
 * and the hang-up of a client that left at once closes the client without reading it, and the
 * message never goes out. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: wm_close WINDOW_ID\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "wm_close: no display\n");
        return 1;
    }
    xcb_client_message_event_t ev;
    memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    ev.type = atom(c, "WM_PROTOCOLS");
    ev.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    /* Checked: waits for the server's answer, and a window that is gone is said so. */
    xcb_generic_error_t *error = xcb_request_check(c, xcb_send_event_checked(c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, (const char *)&ev));
    int rc = 0;
    if (error) {
        fprintf(stderr, "wm_close: X error %d on window 0x%x\n", error->error_code, ev.window);
        free(error);
        rc = 1;
    } else if (xcb_connection_has_error(c)) {
        fprintf(stderr, "wm_close: connection to the display lost\n");
        rc = 1;
    }
    xcb_disconnect(c);
    return rc;
}
