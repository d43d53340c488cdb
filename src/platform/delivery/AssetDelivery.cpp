/*
 * Simulates pack downloads as scheduler routines that share one process-wide Service record. A
 * retrieval creates a request, notes it as in flight and starts a Drive routine, which checks the
 * manifest, waits for Wi-Fi if it must, and adds bytes frame by frame. Both ways out, End and the
 * final lines of Drive, drop the in-flight entry before settling the request. The setters write
 * straight into the shared record, so changes to network or bandwidth reach downloads already
 * running.
 */
#include "platform/delivery/AssetDelivery.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
const bool registered = ProcessState::Register("AssetDelivery", &AssetDelivery::Reset);
}  // namespace
namespace {

struct Service {
    DeliveryNetwork network = DeliveryNetwork::Wifi;
    std::int64_t bandwidth = 64ll * 1024 * 1024;
    std::int64_t cellularConfirmationBytes = 150ll * 1000 * 1000;
    bool confirmationAnswer = true;
    bool cellularConsent = false;
    std::set<std::string> downloaded;
    // Weak pointers, so this map never keeps a request alive; the running routine holds the owning
    // pointer.
    std::map<std::string, std::weak_ptr<AssetPackRequest>> inFlight;
};

Service& TheService() {
    // Constructed on first use, so callers don't depend on the order of static initialisation
    // across files.
    static Service service;
    return service;
}

// A pack exactly at the limit counts as large: by default 150,000,000 bytes waits and 149,999,999
// does not. Offline is not a reason to wait here.
bool NeedsWifi(const AssetPack& pack) {
    const Service& s = TheService();
    return s.network == DeliveryNetwork::Cellular && !s.cellularConsent &&
           pack.sizeBytes >= s.cellularConfirmationBytes;
}

}  // namespace

// The life of one request; see AssetPackRequest.h for the states.
class AssetDeliveryDriver {
public:
    // The request is taken by value so the coroutine frame keeps it alive even if the caller drops
    // its pointer.
    static Routine Drive(std::shared_ptr<AssetPackRequest> request) {
        // Pending for one frame: callers subscribe to Completed after RetrieveAssetPack returns.
        co_await NextFrame();
        Service& s = TheService();
        if (request->cancelRequested) co_return End(*request, AssetDeliveryError::Cancelled, "cancelled");
        if (!AssetPack::IsValidName(request->name))
            co_return End(*request, AssetDeliveryError::InvalidPackName, "not a valid pack name");
        std::error_code ec;
        // The error_code overload turns a file system error into false instead of an exception, so
        // it ends as PackUnavailable.
        if (!std::filesystem::is_regular_file(AssetPack::ManifestPath(request->name), ec))
            co_return End(*request, AssetDeliveryError::PackUnavailable, "no such pack in assets/packs");
        std::string error;
        request->manifest = AssetPack::Read(request->name, error);
        if (!request->manifest) co_return End(*request, AssetDeliveryError::InvalidManifest, error);

        // A pack already downloaded skips the network entirely and loads even when offline, though
        // its manifest is read again each time.
        if (!s.downloaded.contains(request->name)) {
            if (s.network == DeliveryNetwork::Offline)
                co_return End(*request, AssetDeliveryError::NetworkUnavailable, "the device is offline");
            if (NeedsWifi(*request->manifest)) {
                request->state = AssetDeliveryStatus::WaitingForWifi;
                // Captured by reference: GCC 12 destroys a by-value capture of a lambda
                // temporary in a co_await expression twice. `request` lives in this frame.
                co_await WaitUntil([&request] { return request->cancelRequested || !NeedsWifi(*request->manifest); });
                // Going offline also ends the wait, since NeedsWifi is then false; a non-empty
                // pack fails at the offline check inside the download loop.
                if (request->cancelRequested) co_return End(*request, AssetDeliveryError::Cancelled, "cancelled");
            }
            request->state = AssetDeliveryStatus::Downloading;
            const std::int64_t total = request->manifest->sizeBytes;
            while (request->downloaded < total) {
                co_await NextFrame();
                if (request->cancelRequested) co_return End(*request, AssetDeliveryError::Cancelled, "cancelled");
                if (s.network == DeliveryNetwork::Offline)
                    co_return End(*request, AssetDeliveryError::NetworkUnavailable, "the connection was lost");
                // At 64 MiB/s and a 1/60 s frame the step is 1,118,481 bytes, so a 10,000,000 byte
                // pack takes nine frames, the last one clamped to the total. The minimum of one
                // byte keeps the loop advancing when the frame's delta is zero.
                auto step = static_cast<std::int64_t>(static_cast<double>(s.bandwidth) * Time::unscaledDeltaTime());
                request->downloaded = std::min(total, request->downloaded + std::max<std::int64_t>(step, 1));
                request->progress =
                    total > 0 ? static_cast<float>(static_cast<double>(request->downloaded) / total) : 1.0f;
            }
            s.downloaded.insert(request->name);
        }
        // Needed for a pack that skipped the loop, whose count would otherwise still be unset.
        request->downloaded = request->manifest->sizeBytes;
        s.inFlight.erase(request->name);
        request->Finish(AssetDeliveryStatus::Loaded);
    }

private:
    static void End(AssetPackRequest& request, AssetDeliveryError code, const std::string& why) {
        TheService().inFlight.erase(request.name);
        Debug::LogWarning("asset pack \"" + request.name + "\" failed (" + std::string(EnumName(code)) + "): " + why);
        request.Fail(code, why);
    }
};

std::shared_ptr<AssetPackRequest> AssetDelivery::RetrieveAssetPack(const std::string& packName) {
    Service& s = TheService();
    // An expired or finished entry falls through, and the new request overwrites it.
    if (auto it = s.inFlight.find(packName); it != s.inFlight.end())
        if (auto existing = it->second.lock(); existing && !existing->isDone()) return existing;
    auto request = std::make_shared<AssetPackRequest>(packName);
    // Invalid names are not shared: each call gets its own request, which Drive then fails.
    if (AssetPack::IsValidName(packName)) s.inFlight[packName] = request;
    Scheduler::Get().Start(nullptr, AssetDeliveryDriver::Drive(request));
    return request;
}

namespace {
Routine AnswerConfirmation(std::shared_ptr<CellularConfirmation> dialog) {
    co_await NextFrame();
    Service& s = TheService();
    // The answer is read when the routine resumes, so a change made after the dialog was shown
    // still counts. Declining does not withdraw consent given earlier; that lasts until Reset.
    dialog->result = s.confirmationAnswer ? CellularConfirmationResult::Accepted : CellularConfirmationResult::Declined;
    if (s.confirmationAnswer) s.cellularConsent = true;
}
}  // namespace

std::shared_ptr<CellularConfirmation> AssetDelivery::ShowCellularDataConfirmation() {
    auto dialog = std::make_shared<CellularConfirmation>();
    Scheduler::Get().Start(nullptr, AnswerConfirmation(dialog));
    return dialog;
}

bool AssetDelivery::IsDownloaded(const std::string& packName) { return TheService().downloaded.contains(packName); }

void AssetDelivery::Release(AssetPackRequest& request, bool unloadAllLoadedObjects) {
    // Nothing of a pack's content lives outside the scenes built from it, so unloading "all
    // loaded objects" has nothing further to take away in this service.
    (void)unloadAllLoadedObjects;
    request.isReleased = true;
}

// Only the record of the download goes. A request still downloading carries on and records the
// pack again when it completes.
void AssetDelivery::RemoveAssetPack(const std::string& packName) { TheService().downloaded.erase(packName); }

void AssetDelivery::SetNetwork(DeliveryNetwork value) { TheService().network = value; }
DeliveryNetwork AssetDelivery::network() { return TheService().network; }
void AssetDelivery::SetBandwidth(std::int64_t bytesPerSecond) {
    TheService().bandwidth = std::max<std::int64_t>(bytesPerSecond, 1);
}
void AssetDelivery::SetCellularConfirmationBytes(std::int64_t bytes) { TheService().cellularConfirmationBytes = bytes; }
void AssetDelivery::SetConfirmationAnswer(bool accept) { TheService().confirmationAnswer = accept; }
// Assigns into the existing object, so the reference a suspended Drive routine holds stays valid.
void AssetDelivery::Reset() { TheService() = Service{}; }

}  // namespace engine
