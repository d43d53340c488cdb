// What one engine frame costs: components with an Update, and routine resumption.
#include <benchmark/benchmark.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// A component that takes no frame callback at all (data, a marker, a collider's settings).
struct Idle : engine::Component {};

struct Waiter : engine::Component {
    int resumed = 0;
    engine::Routine Loop() {
        while (true) {
            ++resumed;
            co_await engine::NextFrame();
        }
    }
    void Start() override { StartRoutine(Loop()); }
};

template <class T>
void FrameWith(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) e.ActiveScene().CreateGameObject("c")->AddComponent<T>();
    e.Frame(1.0f / 60.0f);
    for (auto _ : state) e.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    e.Reset();
}

void BM_FrameWithUpdates(benchmark::State& state) { FrameWith<Spinner>(state); }
void BM_FrameWithRoutines(benchmark::State& state) { FrameWith<Waiter>(state); }
void BM_IdleFrame(benchmark::State& state) { FrameWith<Idle>(state); }

}  // namespace

BENCHMARK(BM_FrameWithUpdates)->Arg(10000);
BENCHMARK(BM_FrameWithRoutines)->Arg(10000);
BENCHMARK(BM_IdleFrame)->Arg(10000);
