// Times a program's first frame with content as the display shows it, from outside the program:
// it starts the program and, through the X server's RECORD extension, sees each image the program
// puts into a window (PutImage, or MIT-SHM's ShmPutImage, as SDL's window surface sends its
// frames) the moment the server takes it. It then reads that window back from the server and
// counts its colours: the first frame with at least --colours of them is the first with content
// (a window filled with one colour is not). It prints that frame's milliseconds since the program
// was started, then ends the program (its process group).
//
//   first_frame_watch [--colours N] [--timeout SECONDS] [--frame FILE.ppm] -- PROGRAM [ARGUMENTS...]
//
// --frame writes that frame, as far as the screen holds it, to a PPM file.
//
// The program must keep its window open until it is ended (bench/launch/LaunchBaseline does with
// --hold). Exit status 0 when a frame with content was seen, 1 otherwise.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/record.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kPutImageRequest = 72;    // X_PutImage of the core protocol
constexpr int kShmPutImageRequest = 3;  // X_ShmPutImage of MIT-SHM
constexpr int kDrawableOffset = 4;      // both requests name their drawable after their 4-byte header
constexpr int kSampleStep = 3;          // reads every third pixel: text and pictures still show

double monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Options {
  int colours = 4;
  double timeoutSeconds = 20;
  const char* framePath = nullptr;
  std::vector<char*> command;
};

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (i + 1 >= argc) return std::nullopt;
    if (std::strcmp(argv[i], "--colours") == 0) {
      options.colours = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--timeout") == 0) {
      options.timeoutSeconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--frame") == 0) {
      options.framePath = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  for (++i; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty() || options.colours < 1 || !(options.timeoutSeconds > 0)) return std::nullopt;
  options.command.push_back(nullptr);
  return options;
}

struct DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayClose>;

// A window that went away as it was read is no frame: its errors are passed over.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

void writePpm(XImage& image, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", image.width, image.height);
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      const unsigned long pixel = XGetPixel(&image, column, row);
      const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                    static_cast<unsigned char>(pixel)};
      std::fwrite(rgb, 1, sizeof rgb, file);
    }
  }
  std::fclose(file);
}

// Whether the part of the window on the screen shows at least `wanted` colours now. A window
// taller than the screen (a phone's at scale 2) can be read back only where the screen has it.
bool showsContent(Display* display, Window window, int wanted, const char* framePath) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return false;
  int left = 0;
  int top = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child);
  const int screenWidth = WidthOfScreen(attributes.screen);
  const int screenHeight = HeightOfScreen(attributes.screen);
  const int x = std::max(0, -left);
  const int y = std::max(0, -top);
  const int width = std::min(attributes.width, screenWidth - left) - x;
  const int height = std::min(attributes.height, screenHeight - top) - y;
  if (width <= 0 || height <= 0) return false;
  XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  std::unordered_set<unsigned long> colours;
  for (int row = 0; row < height && static_cast<int>(colours.size()) < wanted; row += kSampleStep) {
    for (int column = 0; column < width; column += kSampleStep) colours.insert(XGetPixel(image, column, row));
  }
  const bool content = static_cast<int>(colours.size()) >= wanted;
  if (content && framePath != nullptr) writePpm(*image, framePath);
  XDestroyImage(image);
  return content;
}

struct Watch {
  Display* control = nullptr;
  int colours = 0;
  const char* framePath = nullptr;
  std::optional<double> contentAt;
  int framesSeen = 0;
};

void onRecorded(XPointer closure, XRecordInterceptData* data) {
  auto& watch = *reinterpret_cast<Watch*>(closure);
  const double now = monotonicMilliseconds();
  if (data->category == XRecordFromClient && !watch.contentAt && data->data_len * 4 >= kDrawableOffset + 4) {
    std::uint32_t drawable = 0;
    std::memcpy(&drawable, data->data + kDrawableOffset, sizeof drawable);
    ++watch.framesSeen;
    if (showsContent(watch.control, drawable, watch.colours, watch.framePath)) watch.contentAt = now;
  }
  XRecordFreeData(data);
}

pid_t start(const std::vector<char*>& command) {
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    execvp(command[0], command.data());
    std::perror("first-frame-watch: cannot start the program");
    _exit(127);
  }
  if (child > 0) setpgid(child, child);
  return child;
}

void end(pid_t child) {
  kill(-child, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) return;
    usleep(10'000);
  }
  kill(-child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) {
    std::fprintf(
        stderr,
        "usage: first_frame_watch [--colours N] [--timeout SECONDS] [--frame FILE.ppm] -- PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  // One connection asks the server and reads windows back; the other receives what is recorded.
  const DisplayHandle control(XOpenDisplay(nullptr));
  const DisplayHandle recorded(XOpenDisplay(nullptr));
  int recordMajor = 0;
  int recordMinor = 0;
  int shmOpcode = 0;
  int shmEvent = 0;
  int shmError = 0;
  if (!control || !recorded || XRecordQueryVersion(control.get(), &recordMajor, &recordMinor) == 0) {
    std::fprintf(stderr, "first-frame-watch: no X display with the RECORD extension\n");
    return 1;
  }
  XSetErrorHandler(ignoreErrors);

  XRecordRange* ranges[2] = {XRecordAllocRange(), XRecordAllocRange()};
  ranges[0]->core_requests = {kPutImageRequest, kPutImageRequest};
  int rangeCount = 1;
  if (XQueryExtension(control.get(), "MIT-SHM", &shmOpcode, &shmEvent, &shmError)) {
    ranges[1]->ext_requests.ext_major = {static_cast<unsigned char>(shmOpcode), static_cast<unsigned char>(shmOpcode)};
    ranges[1]->ext_requests.ext_minor = {kShmPutImageRequest, kShmPutImageRequest};
    rangeCount = 2;
  }
  // Only clients that connect from now on: the program about to start.
  XRecordClientSpec clients = XRecordFutureClients;
  const XRecordContext context = XRecordCreateContext(control.get(), 0, &clients, 1, ranges, rangeCount);
  XFree(ranges[0]);
  XFree(ranges[1]);
  if (context == 0) {
    std::fprintf(stderr, "first-frame-watch: the server would not record\n");
    return 1;
  }
  // The other connection enables it: the server must have it first.
  XSync(control.get(), False);
  Watch watch{.control = control.get(),
              .colours = options->colours,
              .framePath = options->framePath,
              .contentAt = std::nullopt,
              .framesSeen = 0};
  if (XRecordEnableContextAsync(recorded.get(), context, onRecorded, reinterpret_cast<XPointer>(&watch)) == 0) {
    std::fprintf(stderr, "first-frame-watch: recording did not start\n");
    return 1;
  }
  XSync(control.get(), False);
  XFlush(recorded.get());

  const double startedAt = monotonicMilliseconds();
  const pid_t child = start(options->command);
  if (child < 0) return 1;
  bool exited = false;
  pollfd connection{.fd = ConnectionNumber(recorded.get()), .events = POLLIN, .revents = 0};
  while (!watch.contentAt && !exited && monotonicMilliseconds() - startedAt < options->timeoutSeconds * 1e3) {
    poll(&connection, 1, 1);
    XRecordProcessReplies(recorded.get());
    exited = waitpid(child, nullptr, WNOHANG) == child;
  }
  if (!exited) end(child);
  XRecordDisableContext(control.get(), context);
  XRecordFreeContext(control.get(), context);
  XSync(control.get(), False);

  if (!watch.contentAt) {
    std::fprintf(stderr, "first-frame-watch: no frame with content (%d frames seen%s)\n", watch.framesSeen,
                 exited ? ", the program ended first" : "");
    return 1;
  }
  std::printf("first frame on display %.1f ms\n", *watch.contentAt - startedAt);
  return 0;
}
