-- The default game as a player starts it: "Data/game script.lua" loads the demo level. Its first
-- frame is compared with a reference image (gravity held off until then: the first pass steps the
-- physics by all the time the loading took, which a loaded machine makes long);
-- then the game runs under physics for at least six seconds of its clock, and the objects must have
-- moved, stayed in the yard and come to rest. A loaded machine gives the physics fewer, longer steps,
-- so the rest is awaited for up to thirty seconds rather than read at the sixth.
loadScript("Data/testlib/check.lua")
require("qvx7test")

qvx7_SetWindowBounds_4i(10, 20, 266, 212)
loadScript("Data/game script.lua")
local gameIdle = game_idle

local function positions()
  local list = {}
  for i = 1, #gObjects do list[i] = {getObjectInfo(gObjects[i].cObj, QVX7_POSITION)} end
  return list
end

local function speedOf(obj)
  local x, y, z = getObjectInfo(obj, QVX7_VELOCITY)
  return math.sqrt(x * x + y * y + z * z)
end

local function allResting()
  for i = 1, #gObjects do
    if speedOf(gObjects[i].cObj) >= 0.2 then return false end
  end
  return true
end

local function setGravity(factor)
  for i = 1, #gObjects do setObjectInfo(gObjects[i].cObj, QVX7_GRAVITY, factor) end
end
setGravity(0)

local pass, start, first = 0, nil, nil
local function step()
  pass = pass + 1
  if pass == 1 then
    check.eq(#gObjects, 7, "the level's objects")
    local fountain = get(qvx7_particle_emitter, "fountain")
    check.that(fountain ~= nil, "the fountain")
    -- Its spray is random: the compared frame is drawn without it.
    setParticle_emitterInfo(fountain, QVX7_STOP)
    for n = 1, 1024 do setParticleInfo(fountain, n, QVX7_KILL) end
    render()
    check.eq(qvx7test.compareFrame("default_game_first_frame"), "", "the first frame")
    setParticle_emitterInfo(fountain, QVX7_PLAY)
    setGravity(1)
    first = positions()
  end
  gameIdle()
  -- The clock's second reading takes in all the time loading took (many seconds under the
  -- sanitizers): the game's time is counted from there.
  if pass == 1 then return end
  start = start or time()
  local elapsed = time() - start
  if (elapsed > 6 and allResting()) or elapsed > 30 or pass > 30000 then
    local now, moved = positions(), 0
    for i, p in ipairs(now) do
      local d = math.sqrt((p[1] - first[i][1]) ^ 2 + (p[2] - first[i][2]) ^ 2 + (p[3] - first[i][3]) ^ 2)
      if d > 0.5 then moved = moved + 1 end
      local name = getObjectInfo(gObjects[i].cObj, QVX7_NAME)
      check.that(math.abs(p[1]) < 12 and math.abs(p[3]) < 12 and p[2] > -0.6 and p[2] < 8,
                 name .. " stays in the yard, at " .. table.concat(p, ", "))
      local speed = speedOf(gObjects[i].cObj)
      check.that(speed < 0.2, name .. " has come to rest, speed " .. speed)
    end
    check.that(moved >= 3, "objects fell and rolled: " .. moved .. " moved")
    game_idle = function() end
    check.finish()
  end
end
game_idle = step
