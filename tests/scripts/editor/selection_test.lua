-- The entity selection through the editor commands of the real program: the selection text, and
-- the Delete key removing what is selected.
loadScript("Data/testlib/check.lua")
require("qvx7test")

gObjects, gOLT = {}, {}
make(qvx7_object, "crate")
make(qvx7_object, "crate")
make(qvx7_sound_emitter, "drip")

check.passes({
  function() end,   -- start-up's second pass puts the program in the running game
  function()
    qvx7_SetMode_i(1)
    qvx7_TellFocus_b(false)   -- the keyboard is the game window's
    qvx7_SetSelection_s("sound drip\ncrate2\nlight 1\nnobody\n")
    check.eq(qvx7_GetSelection__s(), "light 1\ncrate2\nsound drip\n", "the selection in member order")
    qvx7_SetSelection_s("")
    check.eq(qvx7_GetSelection__s(), "", "an empty text clears the selection")
    qvx7_SetSelection_s("crate2\nsound drip\nlight 1")
    qvx7test.key("BKSP", true)
  end,
  function()
    qvx7test.key("BKSP", false)
  end,
  function()
    check.eq(get(qvx7_object, "crate2"), nil, "the selected object is gone")
    check.eq(get(qvx7_object, "crate1"), 1, "the other stays")
    check.eq(qvx7_GetSound_emittersList__s(), "", "the selected sound emitter is gone")
    check.eq(qvx7_GetSelection__s(), "light 1\n", "the light stays selected")
  end,
})
