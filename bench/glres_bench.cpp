// Per-frame text work: measuring a text box's string (every text box, every frame) and the texture
// look-up by path that materials and fonts use.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "model/gl/fonts.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"

static void BM_MeasureString(benchmark::State &state)
{
    Font font;
    memset(&font, 0, sizeof font);
    for (int g = 0; g < 96; g++)
        font.glyphWidth[g] = (float)(10 + g % 17);
    const char *text = "Score: 12345\nLives: 3 -- Level 7 of the Forgotten Halls";
    float width, height;
    for (auto _ : state) {
        qvx7_MeasureString(&font, text, 18.0f, &width, &height);
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_MeasureString);

// A list of state.range(0) textures; the wanted one is the last.
static void BM_GetTextureByName(benchmark::State &state)
{
    const int count = (int)state.range(0);
    Texture *records = new Texture[count]();
    for (int i = 0; i < count; i++) {
        snprintf(records[i].path, sizeof records[i].path, "Data/Textures/level/surface_%03d.png", i);
        records[i].glId = (uint32_t)i + 1;
        records[i].next = i + 1 < count ? &records[i + 1] : nullptr;
    }
    baseTexture.next = records;
    char wanted[256];
    snprintf(wanted, sizeof wanted, "Data:Textures:level:surface_%03d.png", count - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(qvx7_GetTextureByName(wanted));
    baseTexture.next = nullptr;
    delete[] records;
}
BENCHMARK(BM_GetTextureByName)->Arg(16)->Arg(256);
