-- Fixture start script: core.lua ran before it.
print("start script ran")
