/* An X11 program that drops a text/uri-list on a window through XDND (version 5), as a Linux file manager
 * drops files on a window of another program: the e2e checks use it to drop on a Windows program, whose
 * windows wine makes X windows that take XDND.
 *
 * Usage: xdnd-source WINDOW X Y URI-LIST
 * Drops on the X window WINDOW (its id, as xdotool gives it) at the screen's point X,Y, offering the one
 * type text/uri-list with the bytes of URI-LIST, in which "\r" and "\n" stand for CR and LF. Prints what
 * the window answered: "status accept ACTION" or "status refuse" for the last position, then, once it has
 * dropped, "finished accepted ACTION" or "finished refused" (or "left", where it took no drop). Exits 0
 * when the protocol ran to its end, whatever the window answered; 1 on a timeout or an error.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* display;
static Window self;
static Atom xdnd_aware, xdnd_enter, xdnd_position, xdnd_status, xdnd_drop, xdnd_finished, xdnd_leave,
    xdnd_selection, xdnd_action_copy, uri_list_type, timestamp_property;
static char* list;
static size_t list_size;

static char* unescaped(const char* text, size_t* size)
{
    char* out = malloc(strlen(text) + 1);
    size_t n = 0;
    for (const char* c = text; *c; ++c) {
        if (c[0] == '\\' && (c[1] == 'n' || c[1] == 'r')) {
            out[n++] = c[1] == 'n' ? '\n' : '\r';
            ++c;
        } else {
            out[n++] = *c;
        }
    }
    out[n] = '\0';
    *size = n;
    return out;
}

static void send_message(Window target, Atom type, long l1, long l2, long l3, long l4)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)self;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

/* A server time, from a change of a property of our own: XDND's selection needs one. */
static Time server_time(void)
{
    XEvent event;
    XChangeProperty(display, self, timestamp_property, XA_STRING, 8, PropModeAppend, NULL, 0);
    for (;;) {
        XWindowEvent(display, self, PropertyChangeMask, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == timestamp_property)
            return event.xproperty.time;
    }
}

/* Answers a request for the selection's data: text/uri-list only. */
static void answer(const XSelectionRequestEvent* request)
{
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    reply.xselection.property = None;
    if (request->target == uri_list_type && request->property != None) {
        XChangeProperty(display, request->requestor, request->property, uri_list_type, 8, PropModeReplace,
                        (const unsigned char*)list, (int)list_size);
        reply.xselection.property = request->property;
    }
    XSendEvent(display, request->requestor, False, NoEventMask, &reply);
    XFlush(display);
}

/* Waits up to ten seconds for a client message of that type, answering selection requests meanwhile. */
static int wait_for(Atom type, XClientMessageEvent* out)
{
    const time_t deadline = time(NULL) + 10;
    while (time(NULL) < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                answer(&event.xselectionrequest);
            else if (event.type == ClientMessage && event.xclient.message_type == type) {
                *out = event.xclient;
                return 1;
            }
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        struct timeval tenth = {0, 100000};
        select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &tenth);
    }
    return 0;
}

static const char* action_name(Atom action)
{
    static char none[] = "none";
    if (action == None)
        return none;
    char* name = XGetAtomName(display, action);
    return name ? name : none;
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: xdnd-source WINDOW X Y URI-LIST\n");
        return 2;
    }
    const Window target = (Window)strtoul(argv[1], NULL, 0);
    const long x = atol(argv[2]), y = atol(argv[3]);
    list = unescaped(argv[4], &list_size);
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xdnd-source: cannot open the display\n");
        return 1;
    }
    xdnd_aware = XInternAtom(display, "XdndAware", False);
    xdnd_enter = XInternAtom(display, "XdndEnter", False);
    xdnd_position = XInternAtom(display, "XdndPosition", False);
    xdnd_status = XInternAtom(display, "XdndStatus", False);
    xdnd_drop = XInternAtom(display, "XdndDrop", False);
    xdnd_finished = XInternAtom(display, "XdndFinished", False);
    xdnd_leave = XInternAtom(display, "XdndLeave", False);
    xdnd_selection = XInternAtom(display, "XdndSelection", False);
    xdnd_action_copy = XInternAtom(display, "XdndActionCopy", False);
    uri_list_type = XInternAtom(display, "text/uri-list", False);
    timestamp_property = XInternAtom(display, "VELMOR_XDND_TIME", False);

    XSetWindowAttributes attributes;
    attributes.event_mask = PropertyChangeMask;
    self = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                         CWEventMask, &attributes);

    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, target, xdnd_aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                           &data) != Success || type != XA_ATOM || count != 1) {
        fprintf(stderr, "xdnd-source: window 0x%lx takes no XDND drops (no XdndAware)\n", target);
        return 1;
    }
    const long version = *(long*)data < 5 ? *(long*)data : 5;
    XFree(data);

    const Time start = server_time();
    XSetSelectionOwner(display, xdnd_selection, self, start);
    send_message(target, xdnd_enter, version << 24, (long)uri_list_type, None, None);
    send_message(target, xdnd_position, 0, (x << 16) | y, (long)start, (long)xdnd_action_copy);
    XClientMessageEvent status;
    if (!wait_for(xdnd_status, &status)) {
        fprintf(stderr, "xdnd-source: no XdndStatus within 10 s\n");
        return 1;
    }
    const int accepts = status.data.l[1] & 1;
    if (accepts)
        printf("status accept %s\n", action_name((Atom)status.data.l[4]));
    else
        printf("status refuse\n");
    fflush(stdout);
    if (!accepts) {
        /* A user lets go over a window that refuses: the drag is left, not dropped. */
        send_message(target, xdnd_leave, 0, 0, 0, 0);
        printf("left\n");
        return 0;
    }
    send_message(target, xdnd_drop, 0, (long)server_time(), 0, 0);
    XClientMessageEvent finished;
    if (!wait_for(xdnd_finished, &finished)) {
        fprintf(stderr, "xdnd-source: no XdndFinished within 10 s\n");
        return 1;
    }
    if (version < 5 || (finished.data.l[1] & 1))
        printf("finished accepted %s\n", version < 5 ? "(version 4)" : action_name((Atom)finished.data.l[2]));
    else
        printf("finished refused\n");
    XCloseDisplay(display);
    return 0;
}
