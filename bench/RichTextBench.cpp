// What parsing a label's markup costs on inputs built to be slow: a megabyte of '<' with one '>'
// at the end, of unclosed '<', and of real tags. Each should run in well under a second.
#include <benchmark/benchmark.h>
#include <string>

#include "platform/ui/RichText.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

void Parse(benchmark::State& state, const std::string& markup) {
    engine::RichText::Parsed parsed;
    for (auto _ : state) {
        engine::RichText::Parse(markup, parsed);
        benchmark::DoNotOptimize(parsed.plain.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(markup.size()));
}

void OpenersThenOneClose(benchmark::State& state) { Parse(state, std::string(kMegabyte - 1, '<') + ">"); }
void UnclosedTags(benchmark::State& state) {
    std::string markup;
    while (markup.size() < kMegabyte) markup += "<x";
    Parse(state, markup);
}
void UnknownTags(benchmark::State& state) {
    std::string markup;
    while (markup.size() < kMegabyte) markup += "<x>";
    Parse(state, markup);
}
void RealTags(benchmark::State& state) {
    std::string markup;
    while (markup.size() < kMegabyte) markup += "<b><color=#ff8800>Erstonia</color></b> 12 km ";
    Parse(state, markup);
}

BENCHMARK(OpenersThenOneClose)->Unit(benchmark::kMillisecond);
BENCHMARK(UnclosedTags)->Unit(benchmark::kMillisecond);
BENCHMARK(UnknownTags)->Unit(benchmark::kMillisecond);
BENCHMARK(RealTags)->Unit(benchmark::kMillisecond);

}  // namespace
