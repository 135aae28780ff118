# The two commands a fresh machine needs: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test build game bootstrap configure bench clean screenshots end-states

bootstrap:
	@bash scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

# Everything: the game, the studio, the tools, the tests and the benchmarks.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the game and the studio host.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target sluice sluice-studio

# The game pointed at the studio host serving the sample configuration; the host stops when the
# game exits (the game starts without it too, on its defaults).
STUDIO_PORT ?= 8765
STUDIO_URL = http://127.0.0.1:$(STUDIO_PORT)/
play: game
	@./$(BUILD)/sluice-studio serve assets/studio_sample --port $(STUDIO_PORT) \
		> $(BUILD)/studio-host.log 2>&1 & host=$$!; \
	./$(BUILD)/sluice --config-host $(STUDIO_URL) --override-host $(STUDIO_URL)apps/ \
		--location-url $(STUDIO_URL)location $(ARGS); code=$$?; \
	kill $$host 2>/dev/null; wait $$host 2>/dev/null; exit $$code

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Remakes every picture in docs/screenshots/ (docs/screenshots/README.md).
screenshots: game
	@bash scripts/screenshots.sh $(BUILD)

# Re-derives the stored end states of the level replays and scripted sessions
# (tests/game/end_states/, docs/levels.md); then `git diff` shows what moved.
end-states: build
	@JOBS=$(JOBS) bash scripts/end_states.sh $(BUILD)

bench: build
	@./$(BUILD)/sluice_bench

clean:
	rm -rf $(BUILD) build-asan build-fuzz
