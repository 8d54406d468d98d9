#include "platform/devices/screenshot.h"

#include <png.h>

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/devices/pixel_convert.h"
#include "platform/devices/vga.h"
#include "platform/graphics.h"

namespace {

constexpr const char* kFolder = "screenshots";

struct Job {
    std::string path;
    RgbPicture picture;
};

// One writer: the game thread only copies the picture, the compression happens here. Ending the
// program waits for the files still queued, so a shot taken just before leaving is kept.
class ScreenshotWriter {
public:
    ~ScreenshotWriter() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock, so the worker cannot miss it between testing its condition and
            // going to sleep.
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }
    void queue(Job job) {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        ++queued_;
        // The thread starts with the first job, so a run without screenshots has none. Its first
        // step is to wait for the mutex held here.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        wake_.notify_all();
    }
    void finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Counters are compared because an empty queue is not enough: the job being written has
        // already left jobs_.
        done_.wait(lock, [this] { return written_ == queued_; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return; // stopping, and nothing left to write
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            // The player hears of the file once it is there, and of a failure only as a failure.
            if (writeRgbPng(job.path, job.picture)) {
                std::printf("screenshot: saved %s\n", job.path.c_str());
                std::fflush(stdout);
            } else {
                std::fprintf(stderr, "cabrolix: could not write %s\n", job.path.c_str());
                std::remove(job.path.c_str());
            }
            lock.lock();
            ++written_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    uint64_t queued_ = 0;
    uint64_t written_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

ScreenshotWriter& writer() {
    static ScreenshotWriter state;
    return state;
}

// screenshots/cabrolix-YYYYMMDD-HHMMSS-NN.png, the first counter whose file does not exist yet.
// The name is taken by creating the file here, so a second shot in the same second (or one
// still being written) never gets the same name, and an earlier file is never replaced.
std::string reserveName() {
    std::error_code error;
    std::filesystem::create_directory(kFolder, error);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int counter = 1; counter < 10000; ++counter) {
        char name[96];
        std::snprintf(name, sizeof name, "%s/cabrolix-%s-%02d.png", kFolder, stamp, counter);
        // The x mode fails when the file exists, making the test and the creation one step.
        std::FILE* file = std::fopen(name, "wbx");
        if (file != nullptr) {
            std::fclose(file);
            return name;
        }
        // If the file exists the name was merely taken, and the next counter is tried. Any other
        // failure ends the search at once.
        if (!std::filesystem::exists(name, error)) return ""; // the folder cannot take files
    }
    return "";
}

} // namespace

RgbPicture shownPicture() {
    RgbPicture picture;
    std::vector<uint32_t> argb;
    if (currentScreenMode() == ScreenMode::Text) {
        picture.width = kConsolePixelWidth;
        picture.height = kConsolePixelHeight;
        argb.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
        // The pitch equals the width, so the rows lie packed, as the conversion to bytes below
        // expects.
        consoleToArgb(argb.data(), picture.width);
    } else {
        const Image& page = *screenImage();
        picture.width = page.width;
        picture.height = page.height;
        std::array<uint32_t, 256> lookup{};
        paletteToArgb(hardwarePalette(), lookup);
        argb.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
        pageToArgb(page, lookup, argb.data(), picture.width);
    }
    picture.rgb.resize(argb.size() * 3);
    for (size_t i = 0; i < argb.size(); ++i) {
        // Each cast keeps the low byte: 0xFFAABBCC is stored as AA, BB, CC, and the alpha is
        // dropped.
        picture.rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
        picture.rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
        picture.rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
    }
    return picture;
}

std::string saveScreenshot() {
    RgbPicture picture = shownPicture();
    if (picture.width <= 0 || picture.height <= 0) return "";
    std::string path = reserveName();
    if (path.empty()) {
        std::fprintf(stderr, "cabrolix: cannot write a screenshot into %s/\n", kFolder);
        return "";
    }
    writer().queue({path, std::move(picture)});
    return path;
}

void finishScreenshots() { writer().finish(); }

bool writeRgbPng(const std::string& path, const RgbPicture& picture) {
    const size_t size = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3;
    if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != size) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    const std::string part = path + ".part";
    // A new file of its own: whatever already stands under that name (a link to elsewhere, a
    // pipe that would hold the writer and the program's end for ever) fails this shot instead.
    const int descriptor = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
        ::close(descriptor);
        std::remove(part.c_str());
        return false;
    }
    const bool encoded = png_image_write_to_stdio(&image, file, 0, picture.rgb.data(), picture.width * 3, nullptr) != 0;
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        std::remove(part.c_str());
        return false;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

RgbPicture readRgbPng(const std::string& path) {
    RgbPicture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    image.format = PNG_FORMAT_RGB;
    // The size depends on the format, which therefore has to be set first.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return picture;
    }
    // Filled in only after decoding succeeds, so both failure paths return the picture as it was
    // constructed.
    picture.width = static_cast<int32_t>(image.width);
    picture.height = static_cast<int32_t>(image.height);
    picture.rgb = std::move(rgb);
    return picture;
}
