/* The far end of a serial cable, for the tests that run the serial download
 * under Wine. It makes a pseudo-terminal, links a Wine COM port to it
 * (LINK is the prefix's dosdevices/comN) and reads what arrives until COUNT
 * bytes came or SECONDS passed. After every read it notes the line settings
 * in force on the port: the pty master reports those of its terminal.
 *
 *   serial_line_probe LINK OUTPUT COUNT SECONDS [hangup|stall]
 *
 * With "hangup" the far end goes away once COUNT bytes came, while the
 * sender may still be writing: its write fails. With "stall" it stays but
 * reads nothing more until SECONDS have passed: the line no longer drains.
 *
 * OUTPUT.bin gets the bytes, OUTPUT one line per read,
 *   <offset> <length> <speed> <data bits> <parity> <stop bits>
 * with parity one of none, even, odd, mark, space; OUTPUT.ready appears once
 * the link is in place, OUTPUT.done with the exit status at the end. Exit
 * status 0 when COUNT bytes came. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static const struct {
  speed_t code;
  long bits_per_second;
} speeds[] = {
    {B110, 110},       {B300, 300},       {B600, 600},       {B1200, 1200},     {B2400, 2400},
    {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},
    {B115200, 115200}, {B230400, 230400}, {B460800, 460800},
};

static long speed_of(const struct termios* t) {
  speed_t code = cfgetospeed(t);
  for (size_t i = 0; i < sizeof speeds / sizeof speeds[0]; ++i)
    if (speeds[i].code == code) return speeds[i].bits_per_second;
  return -1;
}

static int data_bits_of(const struct termios* t) {
  switch (t->c_cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
  }
}

static const char* parity_of(const struct termios* t) {
  if (!(t->c_cflag & PARENB)) return "none";
  if (t->c_cflag & CMSPAR) return t->c_cflag & PARODD ? "mark" : "space";
  return t->c_cflag & PARODD ? "odd" : "even";
}

static double now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  const int hang_up = argc == 6 && strcmp(argv[5], "hangup") == 0;
  const int stall = argc == 6 && strcmp(argv[5], "stall") == 0;
  if (argc != 5 && !hang_up && !stall) {
    fprintf(stderr, "usage: %s LINK OUTPUT COUNT SECONDS [hangup|stall]\n", argv[0]);
    return 2;
  }
  const char* link_path = argv[1];
  const char* output = argv[2];
  long wanted = atol(argv[3]);
  double deadline = now() + atof(argv[4]);

  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) || unlockpt(master)) {
    perror("pty");
    return 2;
  }
  const char* terminal = ptsname(master);
  /* Held open so that the pty lives between the download's open and close;
   * raw, so that nothing is translated on the way. */
  int keep = open(terminal, O_RDWR | O_NOCTTY);
  struct termios raw;
  if (keep < 0 || tcgetattr(keep, &raw)) {
    perror(terminal);
    return 2;
  }
  cfmakeraw(&raw);
  tcsetattr(keep, TCSANOW, &raw);

  unlink(link_path);
  if (symlink(terminal, link_path)) {
    perror(link_path);
    return 2;
  }
  char name[4096];
  snprintf(name, sizeof name, "%s.bin", output);
  FILE* bytes = fopen(name, "wb");
  FILE* notes = fopen(output, "w");
  if (!bytes || !notes) {
    perror(output);
    return 2;
  }
  snprintf(name, sizeof name, "%s.ready", output);
  fclose(fopen(name, "w"));

  long got = 0;
  char buffer[4096];
  while (got < wanted && now() < deadline) {
    struct pollfd ready = {master, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) break;
      continue;
    }
    struct termios line;
    tcgetattr(master, &line);
    fwrite(buffer, 1, (size_t)n, bytes);
    fprintf(notes, "%ld %zd %ld %d %s %d\n", got, n, speed_of(&line), data_bits_of(&line), parity_of(&line),
            line.c_cflag & CSTOPB ? 2 : 1);
    got += n;
  }
  fclose(bytes);
  fclose(notes);
  unlink(link_path);
  while (stall && now() < deadline) poll(NULL, 0, 100);
  if (hang_up) {
    close(keep);
    close(master);
  }
  int status = got >= wanted ? 0 : 1;
  /* Written aside and renamed, so that it is never seen half written. */
  char done_name[4096];
  snprintf(name, sizeof name, "%s.done.tmp", output);
  snprintf(done_name, sizeof done_name, "%s.done", output);
  FILE* done = fopen(name, "w");
  if (done) {
    fprintf(done, "%d\n", status);
    fclose(done);
    rename(name, done_name);
  }
  return status;
}
