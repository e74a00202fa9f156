# The two set-up commands: `make demo` and `make test`. Both install the missing Debian
# packages first, then configure, build and run.
PACKAGES := $(shell cat debian-packages.txt)

.PHONY: demo test test-release deps bench fuzz format clean

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing packages:$$missing"; \
	    echo "run: sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

demo: deps
	cmake --preset release >/dev/null
	cmake --build --preset release --target vantrel-host Vantrel KVRPeer
	./build/release/bin/vantrel-host

test: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev
	ctest --preset dev

# The same suite in the optimised build, as CI runs it too.
test-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release
	ctest --preset release

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release
	@for b in build/release/bin/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

format:
	find host common services drf dimtext cgeom tree visu transfer peer app tests bench fuzz \
	  -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
