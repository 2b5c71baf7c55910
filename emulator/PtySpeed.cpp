// The line speed a host set on a pseudo-terminal, any rate included (the kernel keeps the
// figure in termios2); kept apart because these headers clash with <termios.h>.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <cstdint>

extern "C" int ioctl(int fd, unsigned long request, ...);

int32_t PtyLineSpeed(int fd, bool* eightNoneOne)
{
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0)
        return -1;
    if (eightNoneOne)
        *eightNoneOne = (t.c_cflag & CSIZE) == CS8 && (t.c_cflag & PARENB) == 0 && (t.c_cflag & CSTOPB) == 0;
    return int32_t(t.c_ospeed);
}
