#pragma once
// The application's face to the device: quitting, frame rate, screen sleep, quality level,
// resolution, links, identity. The headless backend only records these, so tests read them back.
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

class Application {
public:
    static void Quit(int exitCode = 0) {
        quitRequested = true;
        code = exitCode;
    }
    static bool isQuitRequested() { return quitRequested; }
    static int exitCode() { return code; }
    static int targetFrameRate() { return frameRate; }
    static void SetTargetFrameRate(int value) { frameRate = value; }
    static void OpenURL(const std::string& url) { urls.push_back(url); }
    static const std::vector<std::string>& openedUrls() { return urls; }
    static std::string identifier() { return "com.haulway.truckgame"; }
    static std::string productName() { return "Haulway"; }
    static std::string version() { return "0.1.0"; }
    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static bool isMobilePlatform() {
        return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer;
    }
    static bool isEditor() { return false; }
    // False while the window is in the background (the desktop backend reports it); headless
    // runs always have focus unless a test says otherwise.
    static bool hasFocus() { return focused; }
    static void SetFocus(bool value) { focused = value; }
    static const std::string& persistentDataPath() { return dataPath; }
    static void SetPersistentDataPath(std::string path) { dataPath = std::move(path); }
    static void Reset() {
        quitRequested = false;
        code = 0;
        frameRate = -1;
        urls.clear();
        focused = true;
    }

private:
    static inline bool quitRequested = false;
    static inline int code = 0;
    static inline int frameRate = -1;
    static inline std::vector<std::string> urls;
    static inline std::string dataPath;
    static inline bool focused = true;
};

struct Resolution {
    int width = 0, height = 0, refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout() { return sleep; }
    static void SetSleepTimeout(int value) { sleep = value; }
    static int width() { return current.width; }
    static int height() { return current.height; }
    static bool fullScreen() { return full; }
    static Resolution currentResolution() { return current; }
    static void SetResolution(int w, int h, bool fullscreen) {
        current = {w, h, current.refreshRate};
        full = fullscreen;
        changed = true;
    }
    // Backends: the size the window really has.
    static void SetActualSize(int w, int h) {
        current.width = w;
        current.height = h;
    }
    static bool TakeResolutionChange() {
        bool c = changed;
        changed = false;
        return c;
    }
    static void Reset() {
        sleep = SystemSetting;
        current = {1920, 1080, 60};
        full = changed = false;
    }

private:
    static inline int sleep = SystemSetting;
    static inline Resolution current{1920, 1080, 60};
    static inline bool full = false, changed = false;
};

class QualitySettings {
public:
    static int GetQualityLevel() { return level; }
    static void SetQualityLevel(int value, [[maybe_unused]] bool applyExpensiveChanges = true) { level = value; }
    static void Reset() { level = 3; }
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
        return n;
    }

private:
    static inline int level = 3;
};

}  // namespace engine
