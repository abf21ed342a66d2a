-- drawToTexture through the real program: stamps read back from the target, the codes passed as
-- numbers and truncated, and arguments that name no texture or are no numbers.
loadScript("Data/testlib/check.lua")

make(qvx7_texture, "Paint/target", 8, 8)
make(qvx7_texture, "Paint/brush", 4, 4)

-- The texel's four channels in 0..255, as one text.
local function texel(x, y)
  local values = {qvx7_GetColorInTexture_s6i_4f("Paint/target", 0, 0, 8, 8, x, y)}
  for i = 1, 4 do values[i] = math.floor((values[i] or -1) * 255 + 0.5) end
  return table.concat(values, ",")
end
local white = "255,255,255,255"
local once = "254,254,254,254"   -- 'i' with white: one less

-- 'i' (105) at the corner with 'S' (83): the brush's last quarter there, its first quarter at the
-- opposite corner, nothing between. The target is named with ':' as scripts may write it.
drawToTexture("Paint:target", "Paint/brush", 0, 0, 105, 83)
for _, t in ipairs({{0, 0, once}, {1, 1, once}, {2, 2, white}, {6, 6, once}, {7, 7, once}, {5, 5, white},
                    {7, 0, white}, {0, 7, white}}) do
  check.eq(texel(t[1], t[2]), t[3], "corner stamp at " .. t[1] .. "," .. t[2])
end

-- Codes are truncated: 105.9 multiplies, 104.2 ('h') paints once; the centred brush covers 2..5.
drawToTexture("Paint/target", "Paint/brush", 0.5, 0.5, 105.9, 104.2)
check.eq(texel(1, 1), once, "outside the centred stamp")
check.eq(texel(2, 2), once, "white multiplied once")
check.eq(texel(5, 5), once, "the stamp's last texel")
check.eq(texel(6, 6), once, "just outside it")

-- Names of no texture and missing or odd arguments paint nothing and raise no error.
drawToTexture("Paint/none", "Paint/brush", 0.5, 0.5, 106, 83)
drawToTexture("Paint/target", nil, 0.5, 0.5, 106, 83)
drawToTexture()
check.eq(texel(3, 3), once, "nothing painted without both textures")
drawToTexture("Paint/target", "Paint/brush", 0/0, 1/0, 105, 104)
check.eq(texel(0, 7), once, "NaN and infinity held to the corner (0, 1)")
check.eq(texel(1, 6), once, "the rest of that corner")
drawToTexture("Paint/target", "Paint/brush", 0.5, 0.5, "x", {})
check.eq(texel(3, 3), white, "a code that is no number replaces")

check.finish()
