-- newtonPass steps the physics world by the time given: a falling object gains the speed that time
-- gives it, and times that are not above 0 or not finite leave the world as it is.
loadScript("Data/testlib/check.lua")

local o = make(qvx7_object, "crate")
setObjectInfo(o, QVX7_POSITION, 0, 100, 0)
setObjectInfo(o, QVX7_GRAVITY, 1)

local function fallSpeed() return -select(2, getObjectInfo(o, QVX7_VELOCITY)) end
local function height() return select(2, getObjectInfo(o, QVX7_POSITION)) end

for _, t in ipairs({0, -1, 1/0, -1/0, 0/0, "x"}) do
  newtonPass(t)
end
newtonPass()
check.eq(height(), 100, "no step for 0, negative, infinite, NaN, missing or text times")
check.eq(fallSpeed(), 0, "still at rest")

newtonPass(0.5)
-- 9.8 x 0.5 less the world's air drag
check.that(fallSpeed() > 4.5 and fallSpeed() < 4.95, "half a second of gravity: got " .. fallSpeed())
check.that(height() < 100 and height() > 98, "it fell about 1.2 units: " .. height())
local h = height()
newtonPass(0.017)
check.that(height() < h, "one slice moves it too")

check.finish()
