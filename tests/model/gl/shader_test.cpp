// GLSL shader folders: loading once per name, missing halves, compile errors and the standard uniforms.
#include "gl_fixture.h"

namespace {

class ShaderTest : public GLResourceTest {
protected:
    // The fragment source adds both samplers and light1Enabled into its output, so each of the
    // three uniforms is used and keeps a location the tests can read back.
    const std::string vertex = "void main() { gl_Position = ftransform(); }\n";
    const std::string fragment =
        "uniform sampler2D tex0; uniform sampler2D tex3; uniform int light1Enabled;\n"
        "void main() { gl_FragColor = texture2D(tex0, vec2(0.0)) + texture2D(tex3, vec2(0.0))"
        " + vec4(float(light1Enabled)); }\n";

    // Writes base.vs and base.fs into the folder; the tests name each folder's files after the
    // folder itself, as in glow/glow.vs.
    void WritePair(const std::string &folder, const std::string &base)
    {
        WriteFile(folder + base + ".vs", vertex);
        WriteFile(folder + base + ".fs", fragment);
    }

    // gBaseShader is the list head and is not counted; the loaded shaders start at its next.
    static int CountShaders()
    {
        int n = 0;
        for (Shader *s = gBaseShader.next; s; s = s->next)
            n++;
        return n;
    }

    // Reads the uniform's current integer value from the program through its location.
    static GLint Uniform(const Shader *shader, const char *name)
    {
        GLint value = -1;
        glGetUniformivARB(shader->program, glGetUniformLocationARB(shader->program, name), &value);
        return value;
    }
};

TEST_F(ShaderTest, FolderLoadsOnceWhateverTheCaseOrQuotes)
{
    WritePair("Data/Shaders/glow/", "glow");
    // Stderr is captured because the loader prints each source path it opens, prefixed with
    // routePath; the expectation below checks both lines in order.
    testing::internal::CaptureStderr();
    Shader *shader = qvx7_LoadShader("Data/Shaders/glow/");
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(printed, std::string(routePath) + "Data/Shaders/glow/glow.vs\n" + routePath +
                           "Data/Shaders/glow/glow.fs\n");
    EXPECT_STREQ(shader->name, "Data/Shaders/glow/");
    EXPECT_EQ(shader->vertexSource, vertex);
    EXPECT_EQ(shader->fragmentSource, fragment);
    EXPECT_TRUE(dialogLines.empty());

    // A writable array rather than a literal, so the check below would catch any in-place edit the
    // loader made.
    char quoted[] = "\"data/SHADERS/glow/\"";
    EXPECT_EQ(qvx7_LoadShader(quoted), shader);
    EXPECT_STREQ(quoted, "\"data/SHADERS/glow/\"");   // the caller's text is left as it was
    // Case differences alone also find the existing record, so three spellings still leave a
    // single shader.
    EXPECT_EQ(qvx7_LoadShader("DATA/Shaders/Glow/"), shader);
    EXPECT_EQ(CountShaders(), 1);

    // The program's samplers are bound to their units.
    EXPECT_EQ(Uniform(shader, "tex0"), 0);
    EXPECT_EQ(Uniform(shader, "tex3"), 3);
}

TEST_F(ShaderTest, FolderWithOneHalfGivesNoneAndTheMissingFilesMessage)
{
    WriteFile("Data/Shaders/half/half.vs", vertex);
    testing::internal::CaptureStderr();
    EXPECT_EQ(qvx7_LoadShader("Data/Shaders/half/"), nullptr);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Missing files for shader Data/Shaders/half/.\n"), std::string::npos);
    // With a half missing no record is kept, unlike a compile error, which keeps one.
    EXPECT_EQ(CountShaders(), 0);
}

TEST_F(ShaderTest, CompileErrorShowsTheDialogAndKeepsTheRecord)
{
    WriteFile("bad/bad.vs", vertex);
    WriteFile("bad/bad.fs", "void main() { this is not glsl }\n");
    testing::internal::CaptureStderr();
    // The quoted spelling is what the dialog reports, with its quotes inside the dialog's own
    // quotes.
    Shader *shader = qvx7_LoadShader("\"bad/\"");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(dialogLines.size(), 1u);
    EXPECT_EQ(dialogLines[0], "There were errors compiling shader program \"\"bad/\"\"");
    // The unquoted name matches the quoted record, and because it is not compiled again no second
    // dialog line appears.
    EXPECT_EQ(qvx7_LoadShader("bad/"), shader);   // the failed shader stays in the list
    EXPECT_EQ(dialogLines.size(), 1u);
}

TEST_F(ShaderTest, BaseNameOfShortAndSlashlessNames)
{
    WritePair("glow/", "glow");   // no '/' before the last two characters: the name is its own base
    testing::internal::CaptureStderr();
    EXPECT_NE(qvx7_LoadShader("glow/"), nullptr);
    for (const char *name : {"", "a", "\"", "\"\""})   // too short to name a folder
        EXPECT_EQ(qvx7_LoadShader(name), nullptr) << name;
    EXPECT_EQ(qvx7_LoadShader(std::string(1100, 'x').c_str()), nullptr);   // longer than the record holds
    testing::internal::GetCapturedStderr();
    // Only glow/ made a record; each refused name added nothing to the list.
    EXPECT_EQ(CountShaders(), 1);
}

TEST_F(ShaderTest, EssentialUniformsFollowLightZero)
{
    WritePair("lit/", "lit");
    testing::internal::CaptureStderr();
    Shader *shader = qvx7_LoadShader("lit/");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(shader, nullptr);
    // Uniform writes apply to the program in use, so it is made current before the essential
    // uniforms are sent.
    glUseProgramObjectARB(shader->program);
    for (bool on : {true, false}) {
        on ? glEnable(GL_LIGHT0) : glDisable(GL_LIGHT0);
        qvx7_TellShaderEssentialUniforms(shader);
        // The uniform named with a 1 tracks GL_LIGHT0: enabled gives 1, disabled gives 0.
        EXPECT_EQ(Uniform(shader, "light1Enabled"), on ? 1 : 0);
    }
    glUseProgramObjectARB(0);

    const GLhandleARB program = shader->program;
    EXPECT_TRUE(glIsProgram(program));
    // Deleting the shaders also deletes their GL programs, so the saved handle no longer names a
    // program.
    qvx7_DeleteAllShaders();
    EXPECT_EQ(CountShaders(), 0);
    EXPECT_FALSE(glIsProgram(program));
}

TEST(ShaderDirections, NormalizedFloatsMapIntoTheUnitRange)
{
    // The expected values fit dividing by the largest absolute component and then mapping -1..1
    // onto 0..1: (2,-1,0) becomes (1,-0.5,0), then (1,0.25,0.5).
    const struct {
        float x, y, z, out[3];
    } cases[] = {
        {2, -1, 0, {1.0f, 0.25f, 0.5f}},
        {0, 0, -4, {0.5f, 0.5f, 0.0f}},
        {0, 0, 0, {0.5f, 0.5f, 0.5f}},   // no direction: the middle
    };
    for (const auto &c : cases) {
        float out[3];
        qvx7_NormalizedFloatsForShader(out, c.x, c.y, c.z);
        for (int i = 0; i < 3; i++)
            EXPECT_FLOAT_EQ(out[i], c.out[i]) << c.x << "," << c.y << "," << c.z;
    }
}

}  // namespace
