// Material defaults and the material text form.
#include "model/materials/material_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/files/text_lines.h"
#include "model/materials/material_resources.h"
#include "model/model_globals.h"
#include "runtime/c_locale.h"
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

static void AppendColor(std::string *s, const char *key, const float c[4])
{
    char line[160];
    qvx7_FormatC(line, sizeof line, "%s=%f,%f,%f,%f\n", key, c[0], c[1], c[2], c[3]);
    *s += line;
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
    AppendColor(&s, "color", m->color);
    AppendColor(&s, "ambient", m->ambient);
    AppendColor(&s, "diffuse", m->diffuse);
    AppendColor(&s, "specular", m->specular);
    qvx7_FormatC(line, sizeof line, "shininess=%f\n", m->shininess);
    s += line;
    AppendColor(&s, "emission", m->emission);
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
    qvx7_FormatC(line, sizeof line, "wire=%f\ndepth=%d", m->wire, m->depth);
    s += line;
    return qvx7_CopyText(s.c_str());
}

// ---------------------------------------------------------------- reading

static int LeadingInteger(const char *value)
{
    return int(strtol(value, nullptr, 10));
}

static void ReadColor(const char *value, float c[4])
{
    qvx7_ScanFiniteNumbers(value, c[0], c[1], c[2], c[3]);
}

// "n,path" puts the path on unit n (1..8), a value without that comma on unit 1. The path runs to
// the end of the line, so paths with blanks survive a save and load; trailing blanks are trimmed.
static MaterialSetting ReadTexture(const char *value, Material *m, std::string *missing)
{
    int unit = 1;
    if (value[0] && value[1] == ',') {
        unit = value[0] - '0';
        value += 2;
    }
    if (unit < 1 || unit > kMaxTextureUnits) return MaterialSetting::kSkipped;
    std::string path(value);
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r' ||
                             path.back() == '\n'))
        path.pop_back();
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

MaterialSetting qvx7_ApplyMaterialSetting(const char *line, Material *m, std::string *missing)
{
    const char *eq = strchr(line, '=');
    if (!eq || !m) return MaterialSetting::kSkipped;
    std::string key(line, size_t(eq - line));
    const char *value = eq + 1;

    if (key == "lux") m->lux = strcmp(value, "true") == 0;
    else if (key == "smooth") m->smooth = uint8_t(LeadingInteger(value));
    else if (key == "blend") m->blend = LeadingInteger(value);
    else if (key == "depth") m->depth = uint8_t(LeadingInteger(value));
    else if (key == "color") ReadColor(value, m->color);
    else if (key == "ambient") ReadColor(value, m->ambient);
    else if (key == "diffuse") ReadColor(value, m->diffuse);
    else if (key == "specular") ReadColor(value, m->specular);
    else if (key == "emission") ReadColor(value, m->emission);
    else if (key == "shininess") qvx7_ScanFiniteNumbers(value, m->shininess);
    else if (key == "wire") qvx7_ScanFiniteNumbers(value, m->wire);
    else if (key == "texture") return ReadTexture(value, m, missing);
    else if (key == "shader") return ReadShader(value, m, missing);
    else return MaterialSetting::kSkipped;
    return MaterialSetting::kTaken;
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
