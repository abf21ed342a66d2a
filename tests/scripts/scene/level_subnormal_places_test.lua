-- A level saved after a place is given through a text or a group move holds no number below the
-- normal floats: such a place is kept as 0, as a setter keeps a script's own number, and the level
-- script is a script too. Rows: the case, what places the things. T is the smallest normal float: a
-- group at the mean of T and 3 T moved to 1.25 T leaves its members at sums of -T / 4 and 3 T / 4.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local T = 2^-126
local function subnormal(v) return v ~= 0 and math.abs(v) < T end
check.writeFile("Data/tiny.emt", "amount=5\nlife=1\nsize=0.5\n")

local rows = {
  {"particle emitter text", function()
     make(qvx7_particle_emitter, "tiny", "Data/tiny.emt")
     qvx7_SetParticle_emitterInfo_2s("tiny", "tiny\n\n1,2,1e-38\n0,0,0\n")
   end},
  {"group move of a particle system and sound emitters", function()
     local moved = make(qvx7_group, "moved")
     local spray = make(qvx7_particle_emitter, "tiny", "Data/tiny.emt")
     local near, far = make(qvx7_sound_emitter, "near"), make(qvx7_sound_emitter, "far")
     setParticle_emitterInfo(spray, QVX7_POSITION, T, 0, 0)
     setSound_emitterInfo(near, QVX7_POSITION, T, 0, 0)
     setSound_emitterInfo(far, QVX7_POSITION, 3 * T, 0, 0)
     setGroupInfo(moved, QVX7_GROUP_ADD, qvx7_particle_emitter, spray)
     setGroupInfo(moved, QVX7_GROUP_ADD, qvx7_sound_emitter, near)
     setGroupInfo(moved, QVX7_GROUP_ADD, qvx7_sound_emitter, far)
     setGroupInfo(moved, QVX7_POSITION, 1.25 * T, 0, 0)
   end},
}
for i, row in ipairs(rows) do
  delete(qvx7_scene, true)
  check.floor(5)
  row[2]()
  local level = "Data/Levels/tiny" .. i
  os.execute("mkdir -p '" .. root .. level .. "'")
  check.eq(saveLevel(level), true, row[1] .. ": saved")
  local script = check.readFile(level .. "/load script.lua") or ""
  for number in script:gmatch("[%d%.]+[eE]%-%d+") do
    check.that(not subnormal(tonumber(number)), row[1] .. ": the level holds " .. number)
  end
end

check.finish()
