// Material defaults and the material text form.
#include "model/materials/material_text.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/files/text_lines.h"
#include "model/materials/material_resources.h"
#include "model/model_globals.h"
#include "runtime/drawn_sizes.h"
#include "runtime/float_text.h"
#include "runtime/number_scan.h"
#include "runtime/text_helpers.h"

static void SetColor(float c[4], float r, float g, float b, float a)
{
    c[0] = r; c[1] = g; c[2] = b; c[3] = a;
}

void qvx7_SetMaterialDefaults(Material *m)
{
    memset(m, 0, sizeof *m);
    m->depth = 1;
    m->texScaleU = 1;
    m->texScaleV = 1;
    SetColor(m->color, 1, 1, 1, 1);
    SetColor(m->ambient, 0.2f, 0.2f, 0.2f, 1);
    SetColor(m->diffuse, 0.8f, 0.8f, 0.8f, 1);
    SetColor(m->specular, 0, 0, 0, 1);
    SetColor(m->emission, 0, 0, 0, 1);
}

// ---------------------------------------------------------------- writing

// Numbers as "%f", or with the digits it takes to read back as the same float where "%f" does not.
static void AppendNumbers(std::string *s, const char *key, const float *numbers, int count)
{
    *s += key;
    for (int k = 0; k < count; k++) {
        *s += k ? ',' : '=';
        qvx7_AppendExactFloatC(s, numbers[k]);
    }
    *s += '\n';
}

char *qvx7_TurnMaterialIntoInstructions(const Material *m)
{
    if (!m) {
        fputs("\n\nFATAL ERROR IN qvx7_TurnMaterialIntoInstructions()\n\n", stderr);
        return qvx7_CopyText("");
    }
    int units = 0;
    for (int u = 0; u < kMaxTextureUnits; u++)
        if (m->textureUnitMask & gTexMaskBits[u]) units++;
    int lines = 11 + units + (m->shader ? 1 : 0);

    std::string s;
    char line[1400];
    snprintf(line, sizeof line, "%s\n%d\nsmooth=%d\n", m->name, lines, m->smooth);
    s += line;
    AppendNumbers(&s, "color", m->color, 4);
    AppendNumbers(&s, "ambient", m->ambient, 4);
    AppendNumbers(&s, "diffuse", m->diffuse, 4);
    AppendNumbers(&s, "specular", m->specular, 4);
    AppendNumbers(&s, "shininess", &m->shininess, 1);
    AppendNumbers(&s, "emission", m->emission, 4);
    snprintf(line, sizeof line, "blend=%d\nlux=%s\n", m->blend, m->lux ? "true" : "false");
    s += line;
    for (int u = 0; u < kMaxTextureUnits; u++) {
        if (!(m->textureUnitMask & gTexMaskBits[u])) continue;
        snprintf(line, sizeof line, "texture=%d,%s\n", u + 1, qvx7_MaterialTexturePath(m, u));
        s += line;
    }
    if (m->shader) {
        snprintf(line, sizeof line, "shader=%s\n", qvx7_MaterialShaderName(m));
        s += line;
    }
    AppendNumbers(&s, "wire", &m->wire, 1);
    snprintf(line, sizeof line, "depth=%d", m->depth);
    s += line;
    return qvx7_CopyText(s.c_str());
}

// ---------------------------------------------------------------- reading

static int LeadingInteger(const char *value)
{
    return int(strtol(value, nullptr, 10));
}

// Sets *out to the value's leading integer (as before: what does not fit wraps); whether the value
// is that integer alone, within [low, high].
static bool ReadInteger(const char *value, long low, long high, int *out)
{
    char *end;
    errno = 0;
    const long n = strtol(value, &end, 10);
    *out = int(n);
    return end != value && errno == 0 && n >= low && n <= high && number_scan::OnlyBlanks(end);
}

template <class Field>
static MaterialSetting SetInteger(const char *value, long low, long high, Field *field)
{
    int n;
    const bool whole = ReadInteger(value, low, high, &n);
    *field = Field(n);
    return whole ? MaterialSetting::kTaken : MaterialSetting::kTakenInPart;
}

// Whether the value holds nothing but the `read` finite numbers that a scan of it read (a blank value,
// read as -1, holds nothing to keep).
static MaterialSetting OnlyTheNumbersRead(const char *value, int read)
{
    const char *end = value;
    for (int k = 0; k < read; k++) {
        float ignored;
        end = number_scan::ReadFloat(k ? end + 1 : end, &ignored);
    }
    return number_scan::OnlyBlanks(end) ? MaterialSetting::kTaken : MaterialSetting::kTakenInPart;
}

static MaterialSetting ReadColor(const char *value, float c[4])
{
    return OnlyTheNumbersRead(value, qvx7_ScanFiniteNumbers(value, c[0], c[1], c[2], c[3]));
}

// A number GL takes only within a range (`draws`): one outside it leaves the value as it was.
static MaterialSetting ReadDrawnNumber(const char *value, float *number, bool (*draws)(float))
{
    float read = *number;
    const MaterialSetting setting = OnlyTheNumbersRead(value, qvx7_ScanFiniteNumbers(value, read));
    if (!draws(read)) return MaterialSetting::kTakenInPart;
    *number = read;
    return setting;
}

// The unit of a texture value, "n,path" naming unit n and a value without that comma unit 1; *value
// is moved past "n,".
static int TextureUnit(const char **value)
{
    const char *v = *value;
    if (!v[0] || v[1] != ',') return 1;
    *value += 2;
    return v[0] - '0';
}

static bool TrimmedAtPathEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool qvx7_TexturePathReadsBack(const char *path)
{
    const size_t length = strlen(path);
    return path[strcspn(path, "\r\n")] == 0 && (length == 0 || !TrimmedAtPathEnd(path[length - 1]));
}

// "n,path" puts the path on unit n (1..8), a value without that comma on unit 1. The path runs to
// the end of the line, so paths with blanks survive a save and load; trailing blanks are trimmed.
static MaterialSetting ReadTexture(const char *value, Material *m, std::string *missing)
{
    const int unit = TextureUnit(&value);
    if (unit < 1 || unit > kMaxTextureUnits) return MaterialSetting::kSkipped;
    std::string path(value);
    while (!path.empty() && TrimmedAtPathEnd(path.back())) path.pop_back();
    qvx7_SetMaterialTextureUnit(m, unit - 1, path.c_str());
    if (path.empty() || (m->textureUnitMask & gTexMaskBits[unit - 1])) return MaterialSetting::kTaken;
    *missing = path;
    return MaterialSetting::kNotLoaded;
}

static MaterialSetting ReadShader(const char *value, Material *m, std::string *missing)
{
    m->shader = qvx7_MaterialLoadShader(value);
    if (m->shader || !value[0]) return MaterialSetting::kTaken;
    *missing = value;
    return MaterialSetting::kNotLoaded;
}

// "lux" is "true" or "false" as written; any other text reads as false.
static MaterialSetting ReadLux(const char *value, Material *m)
{
    m->lux = strcmp(value, "true") == 0;
    return m->lux || strcmp(value, "false") == 0 ? MaterialSetting::kTaken : MaterialSetting::kTakenInPart;
}

MaterialSetting qvx7_ApplyMaterialSetting(const char *line, Material *m, std::string *missing)
{
    const char *eq = strchr(line, '=');
    if (!eq || !m) return MaterialSetting::kSkipped;
    std::string key(line, size_t(eq - line));
    const char *value = eq + 1;

    if (key == "lux") return ReadLux(value, m);
    if (key == "smooth") return SetInteger(value, 0, UINT8_MAX, &m->smooth);
    if (key == "blend") return SetInteger(value, INT_MIN, INT_MAX, &m->blend);
    if (key == "depth") return SetInteger(value, 0, UINT8_MAX, &m->depth);
    if (key == "color") return ReadColor(value, m->color);
    if (key == "ambient") return ReadColor(value, m->ambient);
    if (key == "diffuse") return ReadColor(value, m->diffuse);
    if (key == "specular") return ReadColor(value, m->specular);
    if (key == "emission") return ReadColor(value, m->emission);
    if (key == "shininess") return ReadDrawnNumber(value, &m->shininess, qvx7_DrawnShininess);
    if (key == "wire") return ReadDrawnNumber(value, &m->wire, qvx7_DrawnLineWidth);
    if (key == "texture") return ReadTexture(value, m, missing);
    if (key == "shader") return ReadShader(value, m, missing);
    return MaterialSetting::kSkipped;
}

std::string qvx7_MaterialSettingTarget(const char *line)
{
    const char *eq = strchr(line, '=');
    std::string key(line, eq ? size_t(eq - line) : strlen(line));
    if (eq && key == "texture") {
        const char *value = eq + 1;
        key += std::to_string(TextureUnit(&value));
    }
    return key;
}

void qvx7_InterpretShaderInstruction(const char *line, Material *m)
{
    std::string missing;
    qvx7_ApplyMaterialSetting(line, m, &missing);
}

void qvx7_ReadMaterialInstructions(const char *text, Material *m)
{
    TextLines t = {text, strlen(text), 0};
    char line[kLineChars + 1];
    if (!qvx7_NextLine(&t, line)) return;
    qvx7_CopyField(m->name, sizeof m->name, line);
    qvx7_NextLine(&t, line);
    int count = LeadingInteger(line);
    for (int i = 0; i < count && qvx7_NextLine(&t, line); i++)
        qvx7_InterpretShaderInstruction(line, m);
}
