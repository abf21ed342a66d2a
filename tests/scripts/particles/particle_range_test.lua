-- The numbers particles are placed, moved, sized and turned by are held to one range, by the setter
-- and by the definition file alike: a number beyond it is refused as NaN is (the setter keeps the
-- old value, the file reads it as no number), and the particles of the largest numbers taken stay
-- finite as they live.
loadScript("Data/testlib/check.lua")

-- The particles live ten minutes: however slowly a loaded machine draws the frames below, they are
-- still there to be read.
check.writeFile("Data/huge.emt", "amount=20\nlife=600\narea=1\nsize=0.3\nweight=3e38\nrotate=true,-3e38\nspeed=1e39\n")
local fromFile = make(qvx7_particle_emitter, "huge", "Data/huge.emt")
check.eq(getParticle_emitterInfo(fromFile, QVX7_WEIGHT), 0, "a weight beyond the range in the file reads as none")
check.values(check.pack(getParticle_emitterInfo(fromFile, QVX7_ROTATE)), {true, 0}, "a turn beyond the range keeps its value")
check.eq(getParticle_emitterInfo(fromFile, QVX7_SPEED), 1, "a speed beyond the range reads as none")

-- Rows: key, the values first set, then the switch (if any) given before each number.
local sys = make(qvx7_particle_emitter, "set", "Data/huge.emt")
for _, row in ipairs({
  {QVX7_WEIGHT, {2}}, {QVX7_SIZE, {2}}, {QVX7_AREA, {2}}, {QVX7_SPEED, {2}}, {QVX7_EMISSION_RATE, {0.5}},
  {QVX7_POSITION, {1, 2, 3}}, {QVX7_VELOCITY, {1, 2, 3}}, {QVX7_ROTATE, {true, 2}}, {QVX7_EXPLODE, {true, 2}},
  {QVX7_SCALE, {true, 2}}, {QVX7_PLANE, {true, 1, 2, 3}},
}) do
  local key, first = unpack(row)
  setParticle_emitterInfo(sys, key, unpack(first))
  local kept = check.pack(getParticle_emitterInfo(sys, key))
  for _, bad in ipairs({3e38, -3e38, 1.5e6}) do
    local given = {}
    for i, v in ipairs(first) do given[i] = type(v) == "number" and bad or v end
    setParticle_emitterInfo(sys, key, unpack(given))
    check.values(check.pack(getParticle_emitterInfo(sys, key)), kept, "key " .. key .. " given " .. bad)
  end
end

-- The largest numbers taken: particles fall, turn and grow, and stay finite.
local big = make(qvx7_particle_emitter, "big", "Data/huge.emt")
setParticle_emitterInfo(big, QVX7_EMISSION_RATE, 0)
for _, row in ipairs({{QVX7_WEIGHT, 1e6}, {QVX7_ROTATE, true, -1e6}, {QVX7_SCALE, true, 1e6}, {QVX7_SPEED, 1e6},
                      {QVX7_EXPLODE, true, 1e6}, {QVX7_AREA, 1e6}}) do
  setParticle_emitterInfo(big, unpack(row))
end
check.eq(getParticle_emitterInfo(big, QVX7_WEIGHT), 1e6, "the largest weight is taken")
setParticle_emitterInfo(big, QVX7_PLAY)
setParticle_emitterInfo(fromFile, QVX7_PLAY)

-- Living particles turn about their system wherever it is: a group cannot take a system beyond the
-- range, else those turning about it from afar would pass the largest float.
check.writeFile("Data/turning.emt", "amount=20\nlife=600\narea=1\nsize=0.3\nrotate=true,90\n")
local turning = make(qvx7_particle_emitter, "turning", "Data/turning.emt")
setParticle_emitterInfo(turning, QVX7_EMISSION_RATE, 0)
setParticle_emitterInfo(turning, QVX7_PLAY)
local carrier = make(qvx7_group, "carrier")
setGroupInfo(carrier, QVX7_GROUP_ADD, qvx7_particle_emitter, turning)
-- Rows: the x the group is moved to, the x the system is at after it. The last stays for the frames.
for _, row in ipairs({{-1e6, -1e6}, {-1.5e6, -1e6}, {3e38, -1e6}}) do
  setGroupInfo(carrier, QVX7_POSITION, row[1], 0, 0)
  check.values(check.pack(getParticle_emitterInfo(turning, QVX7_POSITION)), {row[2], 0, 0}, "a group move to " .. row[1])
end

-- Particles stay within the world's reach (1e6 on every axis): one born or stepping beyond it ends
-- its life, body included. Rows: the case, the definition, the emitter's place and area. A model
-- particle is where its body is: within its emitter's area across (it falls along y), not at the
-- origin where a body refused its place stays.
check.floor(1e6)
qvx7_SetupCollisionWorldFromMesh()
check.writeFile("Data/edge.emt", "amount=30\nlife=600\narea=1\nsize=0.3\n")
check.writeFile("Data/edgebody.emt", "amount=30\nlife=600\narea=1\nsize=0.3\nmodel=crate.wtf\n")
check.writeFile("Data/edgefall.emt", "amount=30\nlife=600\narea=1\nsize=0.3\nweight=1\nmodel=crate.wtf\n")
local edge = {}
for _, row in ipairs({
  {"a wide area at the edge", "Data/edge.emt", {1e6, 1e6, 1e6}, 1e6},
  {"model particles at rest at the edge", "Data/edgebody.emt", {1e6, 1e6, 1e6}, 1e6},
  {"falling model particles at the edge", "Data/edgefall.emt", {1e6, 1e6, 1e6}, 1e6},
  {"falling model particles whose area passes the edge", "Data/edgefall.emt", {9e5, 9e5, -9e5}, 2e5},
  {"model particles far above the world's box", "Data/edgebody.emt", {0, 9e5, 0}, 1, gone = true},
}) do
  local name, file, place, area = unpack(row)
  local s = make(qvx7_particle_emitter, name, file)
  setParticle_emitterInfo(s, QVX7_POSITION, unpack(place))
  setParticle_emitterInfo(s, QVX7_AREA, area)
  setParticle_emitterInfo(s, QVX7_EMISSION_RATE, 0)
  setParticle_emitterInfo(s, QVX7_PLAY)
  edge[#edge + 1] = {name = name, system = s, model = file ~= "Data/edge.emt", place = place, area = area, gone = row.gone}
end

-- Every particle a script reads is within reach and within its emitter's area across.
local function checkReach(label)
  for _, e in ipairs(edge) do
    local n = getParticle_emitterInfo(e.system, QVX7_COUNT)
    for i = 1, n do
      local v = check.pack(getParticleInfo(e.system, i, QVX7_POSITION))
      for k = 1, 3 do check.that(math.abs(v[k]) <= 1e6, label .. ", " .. e.name .. ": particle " .. i .. " at " .. tostring(v[k])) end
      for _, k in ipairs(e.model and {1, 3} or {}) do
        check.that(math.abs(v[k] - e.place[k]) <= e.area, label .. ", " .. e.name .. ": particle " .. i .. " left its area for " .. tostring(v[k]))
      end
    end
  end
end
checkReach("at birth")
for _, p in ipairs({big, fromFile, turning}) do check.that(getParticle_emitterInfo(p, QVX7_COUNT) > 0, "particles are emitted") end

check.run(function()
  check.wait(40)
  checkReach("after 40 frames")
  -- Bodies the physics refuses their places: the particles end and are counted no more.
  for _, e in ipairs(edge) do
    if e.gone then check.eq(getParticle_emitterInfo(e.system, QVX7_COUNT), 0, e.name .. ": particles left") end
  end
  for _, p in ipairs({big, fromFile, turning}) do
    local n = getParticle_emitterInfo(p, QVX7_COUNT)
    for i = 1, n do
      local v = check.pack(getParticleInfo(p, i, QVX7_POSITION))
      v[4] = getParticleInfo(p, i, QVX7_SIZE)
      for k = 1, 3 do check.that(v[k] == nil or math.abs(v[k]) <= 1e6, "particle " .. i .. " within reach: " .. tostring(v[k])) end
      check.that(v[4] == nil or v[4] == v[4] and math.abs(v[4]) < math.huge, "particle " .. i .. " size finite: " .. tostring(v[4]))
    end
  end
end)
