-- Begin of auto-script
loadMesh("Data/Levels/demo/yard.wtf")
gSoundFiles={"Data/Sounds/fountain.ogg"}
for i=1,#gSoundFiles,1 do
	loadSound(gSoundFiles[i])
end
gFontFiles={{"Data/FontPngs/default32_1.png","Data/FontPngs/default32_2.png"}}
for i=1,#gFontFiles,1 do
	loadFont(gFontFiles[i][1],gFontFiles[i][2])
end
setCameraInfo(QVX7_POSITION, 0.000000, 5.000000, 11.000000)
setCameraInfo(QVX7_ROTATION, 22.000000, 180.000000, 0.000000)
gObjects={}
gObjectWTFs={"woodbox.wtf","woodbox.wtf","woodbox.wtf","woodbox.wtf","ball.wtf","ball.wtf","ball.wtf"}
gObjectNames={"woodbox1","woodbox2","woodbox3","woodbox4","ball1","ball2","ball3"}
gObjectPositions={{4.000000,1.000000,2.000000},{4.300000,2.300000,2.000000},{4.600000,3.600000,2.000000},{4.900000,4.900000,2.000000},{-2.000000,3.000000,-1.000000},{-0.500000,4.000000,-1.000000},{1.000000,5.000000,-1.000000}}
gObjectRotations={{0.000000,0.000000,0.000000},{0.000000,0.000000,0.000000},{0.000000,0.000000,0.000000},{0.000000,0.000000,0.000000},{0.000000,0.000000,0.000000},{0.000000,0.000000,0.000000},{0.000000,0.000000,0.000000}}
gObjectSizes={{100.000000,100.000000,100.000000},{100.000000,100.000000,100.000000},{100.000000,100.000000,100.000000},{100.000000,100.000000,100.000000},{100.000000,100.000000,100.000000},{100.000000,100.000000,100.000000},{100.000000,100.000000,100.000000}}
gObjectColls={true,true,true,true,true,true,true}
gObjectHUDs={false,false,false,false,false,false,false}
for i=1,#gObjectWTFs,1 do
	gObjects[i]={}
gObjects[i].cObj=make(qvx7_object, gObjectWTFs[i])
	setObjectInfo(gObjects[i].cObj, QVX7_NAME, gObjectNames[i])
	setObjectInfo(gObjects[i].cObj, QVX7_POSITION, gObjectPositions[i][1],gObjectPositions[i][2],gObjectPositions[i][3])
	setObjectInfo(gObjects[i].cObj, QVX7_ROTATION, gObjectRotations[i][1],gObjectRotations[i][2],gObjectRotations[i][3])
	setObjectInfo(gObjects[i].cObj, QVX7_SIZE, gObjectSizes[i][1],gObjectSizes[i][2],gObjectSizes[i][3])
	setObjectInfo(gObjects[i].cObj, QVX7_COLL, gObjectColls[i])
	setObjectInfo(gObjects[i].cObj, QVX7_HUD, gObjectHUDs[i])
end
gNumObjects=#gObjectWTFs
gParticleNamesAndEMTs={{"fountain","Data/Particles/fountain.txt"}}
gParticlePositions={{-5.000000,0.100000,3.000000}}
gParticleRotations={{-90.000000,0.000000,0.000000}}
gParticleEmitters={}
for i=1,#gParticleNamesAndEMTs,1 do
	gParticleEmitters[i]=make(qvx7_particle_emitter, gParticleNamesAndEMTs[i][1], gParticleNamesAndEMTs[i][2])
	setParticle_emitterInfo(gParticleEmitters[i], QVX7_POSITION, gParticlePositions[i][1],gParticlePositions[i][2],gParticlePositions[i][3])
	setParticle_emitterInfo(gParticleEmitters[i], QVX7_ROTATION, gParticleRotations[i][1],gParticleRotations[i][2],gParticleRotations[i][3])
end
gNumParticleEmitters=#gParticleNamesAndEMTs
gSoundEmitterNames={"splash"}
gSoundEmitterPositions={{-5.000000,0.500000,3.000000}}
gSoundEmitterSamples={"Data/Sounds/fountain.ogg"}
gSoundEmitters={}
for i=1,#gSoundEmitterNames,1 do
	gSoundEmitters[i]=make(qvx7_sound_emitter, gSoundEmitterNames[i])
	setSound_emitterInfo(gSoundEmitters[i], QVX7_POSITION, gSoundEmitterPositions[i][1],gSoundEmitterPositions[i][2],gSoundEmitterPositions[i][3])
	setSound_emitterInfo(gSoundEmitters[i], QVX7_SAMPLE, gSoundEmitterSamples[i])
end
gNumSoundEmitters=#gSoundEmitterNames
gGroups={}
gNumGroups=0
gTextboxFonts={"Data/FontPngs/default32_1.png"}
gTextboxPositions={{10,10}}
gTextboxSizes={16}
gTextboxColors={{1.000000,1.000000,1.000000,1.000000}}
gTextboxes={}
for i=1,#gTextboxFonts,1 do
	gTextboxes[i]=make(qvx7_text_box, gTextboxFonts[i])
	setText_boxInfo(gTextboxes[i], QVX7_POSITION, gTextboxPositions[i][1],gTextboxPositions[i][2])
	setText_boxInfo(gTextboxes[i], QVX7_SIZE, gTextboxSizes[i])
	setText_boxInfo(gTextboxes[i], QVX7_COLOR, gTextboxColors[i][1],gTextboxColors[i][2],gTextboxColors[i][3], gTextboxColors[i][4])
end
gNumTextboxes=#gTextboxFonts
setSceneInfo(QVX7_TINT_COLOR, 1.000000,1.000000,1.000000)
setSceneInfo(QVX7_FOG, true,0.550000,0.620000,0.720000,15.000000,45.000000)
setSceneInfo(QVX7_BACKGROUND_COLOR, 0.550000,0.620000,0.720000)
setSceneInfo(QVX7_FOV, true, 90.000000)
setLightInfo(1, QVX7_ENABLED, true)
setLightInfo(1, QVX7_POSITION, 4.000000,10.000000,14.000000,1.000000)
setLightInfo(1, QVX7_AMBIENT, 0.450000,0.450000,0.500000,1.000000)
setLightInfo(1, QVX7_DIFFUSE, 1.000000,0.950000,0.850000,1.000000)
setLightInfo(1, QVX7_SPECULAR, 1.000000,1.000000,1.000000,1.000000)
setLightInfo(1, QVX7_CONSTANT_ATTENUATION, 1.000000)
setLightInfo(1, QVX7_LINEAR_ATTENUATION, 0.000000)
setLightInfo(1, QVX7_QUADRATIC_ATTENUATION, 0.000000)
setLightInfo(1, QVX7_SPOTLIGHT, 0.000000,0.000000,0.000000,180.000000,0.000000)
setLightInfo(2, QVX7_ENABLED, true)
setLightInfo(2, QVX7_POSITION, -8.000000,6.000000,-6.000000,1.000000)
setLightInfo(2, QVX7_AMBIENT, 0.000000,0.000000,0.000000,1.000000)
setLightInfo(2, QVX7_DIFFUSE, 0.350000,0.450000,0.700000,1.000000)
setLightInfo(2, QVX7_SPECULAR, 0.000000,0.000000,0.000000,1.000000)
setLightInfo(2, QVX7_CONSTANT_ATTENUATION, 1.000000)
setLightInfo(2, QVX7_LINEAR_ATTENUATION, 0.000000)
setLightInfo(2, QVX7_QUADRATIC_ATTENUATION, 0.000000)
setLightInfo(2, QVX7_SPOTLIGHT, 0.000000,0.000000,0.000000,180.000000,0.000000)
setLightInfo(3, QVX7_ENABLED, false)
setLightInfo(4, QVX7_ENABLED, false)
setLightInfo(5, QVX7_ENABLED, false)
setLightInfo(6, QVX7_ENABLED, false)
setLightInfo(7, QVX7_ENABLED, false)
setLightInfo(8, QVX7_ENABLED, false)
-- End of auto-script