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

check.run(function()
  check.wait(40)
  for _, p in ipairs({big, fromFile, turning}) do
    local n = getParticle_emitterInfo(p, QVX7_COUNT)
    check.that(n > 0, "particles are emitted")
    for i = 1, n do
      local v = check.pack(getParticleInfo(p, i, QVX7_POSITION))
      v[4] = getParticleInfo(p, i, QVX7_SIZE)
      for k = 1, 4 do check.that(v[k] == nil or v[k] == v[k] and math.abs(v[k]) < math.huge, "particle " .. i .. " finite: " .. tostring(v[k])) end
    end
  end
end)
