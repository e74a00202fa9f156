// QueryInterface on an object for an interface answered by its class, by an extension
// already made, and by a new extension, with 100 and with 10,000 dictionary entries. The
// first two must cost the same at both sizes: the dictionary lookup is hashed.
#include "om/KVRObject.h"
#include "om/KVRRegistration.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times QueryInterface on a BenchShape by three routes. BenchShape implements KVRIBenchShape
// itself, while KVRIBenchName is tied to BenchNameExtension, a data extension declared for the
// same "BenchShapeLT", so one object can be asked for either interface. Each benchmark first lets
// a DictionaryOfSize pad the shared dictionary with filler entries, then queries and releases in
// its timed loop. The padding goes when the benchmark function returns, so each size starts again
// from the registered entries.
class KVRIBenchShape : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIBenchShape, KVRBaseUnknown)
public:
  virtual int Corners() = 0;
};

class KVRIBenchName : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIBenchName, KVRBaseUnknown)
public:
  virtual int Length() = 0;
};

class BenchShape : public KVRIBenchShape {
  KVR_DECLARE_CLASS(BenchShape, KVRBaseUnknown, KVRIBenchShape)
public:
  int Corners() override { return 4; }
};
KVR_IMPLEMENT_CLASS(BenchShape, Implementation, "BenchShapeLT")

class BenchNameExtension : public KVRIBenchName {
  KVR_DECLARE_CLASS(BenchNameExtension, KVRBaseUnknown, KVRIBenchName)
public:
  int Length() override { return 5; }
};
KVR_IMPLEMENT_CLASS(BenchNameExtension, DataExtension, "BenchShapeLT")
KVR_TIE_ENTRY(KVRIBenchName, BenchNameExtension)

// Holds the filler entries of the dictionary.
class BenchFiller : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(BenchFiller, KVRBaseUnknown)
};
KVR_IMPLEMENT_CLASS(BenchFiller, DataExtension, "BenchFillerLT")

KVRBaseUnknown* FillerCreator(KVRBaseUnknown* iImpl) {
  return iImpl;
}

// Keeps the dictionary at the benchmark's size for its length.
class DictionaryOfSize {
public:
  // Tops the dictionary up rather than adding iSize entries: with 30 already registered and iSize
  // 100, it adds 70 fillers. When iSize or more are there already, it adds none. The loop counts
  // on each fill adding one entry, as the size is read only once.
  explicit DictionaryOfSize(std::size_t iSize) {
    std::size_t have = kvrom::DictionarySize();
    for (std::size_t i = 0; have + _iids.size() < iSize; ++i) {
      _names.push_back("KVRIBenchFiller" + std::to_string(i));
      _iids.push_back(::kvrom_detail::IIDFromName(_names.back()));
      KVRFillDictionary("BenchFiller", _iids.back(), _names.back().c_str(), &FillerCreator,
                        "filler");
    }
  }
  // Removes just the entries this object added. The next instance numbers its fillers from 0
  // again, so leftovers would share its names and count towards its starting size.
  ~DictionaryOfSize() {
    for (const IID& iid : _iids)
      KVRRemoveFromDictionary("BenchFiller", iid);
  }

private:
  std::vector<std::string> _names;
  std::vector<IID> _iids;
};

void BM_AnsweredByClass(benchmark::State& state) {
  DictionaryOfSize dictionary(state.range(0));
  KVRBaseUnknown_var object;
  object.Attach(new BenchShape);
  for (auto _ : state) {
    void* itf = nullptr;
    object->QueryInterface(KVRIBenchShape::ClassIID, &itf);
    // The void pointer holds the requested interface, so it is cast back to that type before use.
    // The Release balances the reference the query handed out, which keeps the count level over
    // the iterations.
    static_cast<KVRIBenchShape*>(itf)->Release();
    benchmark::DoNotOptimize(itf);
  }
}

void BM_AnsweredByExistingExtension(benchmark::State& state) {
  DictionaryOfSize dictionary(state.range(0));
  KVRBaseUnknown_var object;
  object.Attach(new BenchShape);
  // Runs before the timed loop, so creating the extension stays out of the measurement.
  KVRHandler<KVRIBenchName> first = object; // makes the extension
  for (auto _ : state) {
    void* itf = nullptr;
    object->QueryInterface(KVRIBenchName::ClassIID, &itf);
    static_cast<KVRIBenchName*>(itf)->Release();
    benchmark::DoNotOptimize(itf);
  }
}

void BM_AnsweredByNewExtension(benchmark::State& state) {
  DictionaryOfSize dictionary(state.range(0));
  for (auto _ : state) {
    // A fresh object in each iteration, since a second query on the same one would find the
    // extension already made. The time therefore includes making and releasing the object as well
    // as the query.
    KVRBaseUnknown_var object;
    object.Attach(new BenchShape);
    void* itf = nullptr;
    object->QueryInterface(KVRIBenchName::ClassIID, &itf);
    static_cast<KVRIBenchName*>(itf)->Release();
    benchmark::DoNotOptimize(itf);
  }
}

} // namespace

BENCHMARK(BM_AnsweredByClass)->Arg(100)->Arg(10000);
BENCHMARK(BM_AnsweredByExistingExtension)->Arg(100)->Arg(10000);
BENCHMARK(BM_AnsweredByNewExtension)->Arg(100)->Arg(10000);
// No cleanup callback is passed, because objects and filler entries are local to each benchmark.
int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv);
}
