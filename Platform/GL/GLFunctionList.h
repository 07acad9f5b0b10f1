#pragma once
// Every OpenGL ES function the entry-point table knows, as X-macro lists of (function type, name).
// OpenGL ES 2.0 functions are bound directly, OpenGL ES 3.0 functions are resolved on OpenGL ES 3.0
// contexts only, and an extension function is resolved only when the context lists one of the
// extensions named after it. Add a function here to give it a slot in GLFunctions.

// OpenGL ES 2.0.
#define ORVEL_GL_ES20_FUNCTIONS(X) \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture) \
    X(PFNGLATTACHSHADERPROC, glAttachShader) \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation) \
    X(PFNGLBINDBUFFERPROC, glBindBuffer) \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer) \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer) \
    X(PFNGLBINDTEXTUREPROC, glBindTexture) \
    X(PFNGLBLENDCOLORPROC, glBlendColor) \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation) \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, glBlendEquationSeparate) \
    X(PFNGLBLENDFUNCPROC, glBlendFunc) \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate) \
    X(PFNGLBUFFERDATAPROC, glBufferData) \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus) \
    X(PFNGLCLEARPROC, glClear) \
    X(PFNGLCLEARCOLORPROC, glClearColor) \
    X(PFNGLCLEARDEPTHFPROC, glClearDepthf) \
    X(PFNGLCLEARSTENCILPROC, glClearStencil) \
    X(PFNGLCOLORMASKPROC, glColorMask) \
    X(PFNGLCOMPILESHADERPROC, glCompileShader) \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, glCompressedTexImage2D) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, glCompressedTexSubImage2D) \
    X(PFNGLCOPYTEXIMAGE2DPROC, glCopyTexImage2D) \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, glCopyTexSubImage2D) \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram) \
    X(PFNGLCREATESHADERPROC, glCreateShader) \
    X(PFNGLCULLFACEPROC, glCullFace) \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers) \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers) \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram) \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers) \
    X(PFNGLDELETESHADERPROC, glDeleteShader) \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures) \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc) \
    X(PFNGLDEPTHMASKPROC, glDepthMask) \
    X(PFNGLDEPTHRANGEFPROC, glDepthRangef) \
    X(PFNGLDETACHSHADERPROC, glDetachShader) \
    X(PFNGLDISABLEPROC, glDisable) \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays) \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements) \
    X(PFNGLENABLEPROC, glEnable) \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLFINISHPROC, glFinish) \
    X(PFNGLFLUSHPROC, glFlush) \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D) \
    X(PFNGLFRONTFACEPROC, glFrontFace) \
    X(PFNGLGENBUFFERSPROC, glGenBuffers) \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap) \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers) \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers) \
    X(PFNGLGENTEXTURESPROC, glGenTextures) \
    X(PFNGLGETACTIVEATTRIBPROC, glGetActiveAttrib) \
    X(PFNGLGETACTIVEUNIFORMPROC, glGetActiveUniform) \
    X(PFNGLGETATTACHEDSHADERSPROC, glGetAttachedShaders) \
    X(PFNGLGETATTRIBLOCATIONPROC, glGetAttribLocation) \
    X(PFNGLGETBOOLEANVPROC, glGetBooleanv) \
    X(PFNGLGETBUFFERPARAMETERIVPROC, glGetBufferParameteriv) \
    X(PFNGLGETERRORPROC, glGetError) \
    X(PFNGLGETFLOATVPROC, glGetFloatv) \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, glGetFramebufferAttachmentParameteriv) \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv) \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv) \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog) \
    X(PFNGLGETRENDERBUFFERPARAMETERIVPROC, glGetRenderbufferParameteriv) \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv) \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog) \
    X(PFNGLGETSHADERPRECISIONFORMATPROC, glGetShaderPrecisionFormat) \
    X(PFNGLGETSHADERSOURCEPROC, glGetShaderSource) \
    X(PFNGLGETSTRINGPROC, glGetString) \
    X(PFNGLGETTEXPARAMETERFVPROC, glGetTexParameterfv) \
    X(PFNGLGETTEXPARAMETERIVPROC, glGetTexParameteriv) \
    X(PFNGLGETUNIFORMFVPROC, glGetUniformfv) \
    X(PFNGLGETUNIFORMIVPROC, glGetUniformiv) \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation) \
    X(PFNGLGETVERTEXATTRIBFVPROC, glGetVertexAttribfv) \
    X(PFNGLGETVERTEXATTRIBIVPROC, glGetVertexAttribiv) \
    X(PFNGLGETVERTEXATTRIBPOINTERVPROC, glGetVertexAttribPointerv) \
    X(PFNGLHINTPROC, glHint) \
    X(PFNGLISBUFFERPROC, glIsBuffer) \
    X(PFNGLISENABLEDPROC, glIsEnabled) \
    X(PFNGLISFRAMEBUFFERPROC, glIsFramebuffer) \
    X(PFNGLISPROGRAMPROC, glIsProgram) \
    X(PFNGLISRENDERBUFFERPROC, glIsRenderbuffer) \
    X(PFNGLISSHADERPROC, glIsShader) \
    X(PFNGLISTEXTUREPROC, glIsTexture) \
    X(PFNGLLINEWIDTHPROC, glLineWidth) \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram) \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei) \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset) \
    X(PFNGLREADPIXELSPROC, glReadPixels) \
    X(PFNGLRELEASESHADERCOMPILERPROC, glReleaseShaderCompiler) \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage) \
    X(PFNGLSAMPLECOVERAGEPROC, glSampleCoverage) \
    X(PFNGLSCISSORPROC, glScissor) \
    X(PFNGLSHADERBINARYPROC, glShaderBinary) \
    X(PFNGLSHADERSOURCEPROC, glShaderSource) \
    X(PFNGLSTENCILFUNCPROC, glStencilFunc) \
    X(PFNGLSTENCILFUNCSEPARATEPROC, glStencilFuncSeparate) \
    X(PFNGLSTENCILMASKPROC, glStencilMask) \
    X(PFNGLSTENCILMASKSEPARATEPROC, glStencilMaskSeparate) \
    X(PFNGLSTENCILOPPROC, glStencilOp) \
    X(PFNGLSTENCILOPSEPARATEPROC, glStencilOpSeparate) \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D) \
    X(PFNGLTEXPARAMETERFPROC, glTexParameterf) \
    X(PFNGLTEXPARAMETERFVPROC, glTexParameterfv) \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri) \
    X(PFNGLTEXPARAMETERIVPROC, glTexParameteriv) \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D) \
    X(PFNGLUNIFORM1FPROC, glUniform1f) \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv) \
    X(PFNGLUNIFORM1IPROC, glUniform1i) \
    X(PFNGLUNIFORM1IVPROC, glUniform1iv) \
    X(PFNGLUNIFORM2FPROC, glUniform2f) \
    X(PFNGLUNIFORM2FVPROC, glUniform2fv) \
    X(PFNGLUNIFORM2IPROC, glUniform2i) \
    X(PFNGLUNIFORM2IVPROC, glUniform2iv) \
    X(PFNGLUNIFORM3FPROC, glUniform3f) \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv) \
    X(PFNGLUNIFORM3IPROC, glUniform3i) \
    X(PFNGLUNIFORM3IVPROC, glUniform3iv) \
    X(PFNGLUNIFORM4FPROC, glUniform4f) \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv) \
    X(PFNGLUNIFORM4IPROC, glUniform4i) \
    X(PFNGLUNIFORM4IVPROC, glUniform4iv) \
    X(PFNGLUNIFORMMATRIX2FVPROC, glUniformMatrix2fv) \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv) \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv) \
    X(PFNGLUSEPROGRAMPROC, glUseProgram) \
    X(PFNGLVALIDATEPROGRAMPROC, glValidateProgram) \
    X(PFNGLVERTEXATTRIB1FPROC, glVertexAttrib1f) \
    X(PFNGLVERTEXATTRIB1FVPROC, glVertexAttrib1fv) \
    X(PFNGLVERTEXATTRIB2FPROC, glVertexAttrib2f) \
    X(PFNGLVERTEXATTRIB2FVPROC, glVertexAttrib2fv) \
    X(PFNGLVERTEXATTRIB3FPROC, glVertexAttrib3f) \
    X(PFNGLVERTEXATTRIB3FVPROC, glVertexAttrib3fv) \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f) \
    X(PFNGLVERTEXATTRIB4FVPROC, glVertexAttrib4fv) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer) \
    X(PFNGLVIEWPORTPROC, glViewport)

// OpenGL ES 3.0 additions.
#define ORVEL_GL_ES30_FUNCTIONS(X) \
    X(PFNGLREADBUFFERPROC, glReadBuffer) \
    X(PFNGLDRAWRANGEELEMENTSPROC, glDrawRangeElements) \
    X(PFNGLTEXIMAGE3DPROC, glTexImage3D) \
    X(PFNGLTEXSUBIMAGE3DPROC, glTexSubImage3D) \
    X(PFNGLCOPYTEXSUBIMAGE3DPROC, glCopyTexSubImage3D) \
    X(PFNGLCOMPRESSEDTEXIMAGE3DPROC, glCompressedTexImage3D) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE3DPROC, glCompressedTexSubImage3D) \
    X(PFNGLGENQUERIESPROC, glGenQueries) \
    X(PFNGLDELETEQUERIESPROC, glDeleteQueries) \
    X(PFNGLISQUERYPROC, glIsQuery) \
    X(PFNGLBEGINQUERYPROC, glBeginQuery) \
    X(PFNGLENDQUERYPROC, glEndQuery) \
    X(PFNGLGETQUERYIVPROC, glGetQueryiv) \
    X(PFNGLGETQUERYOBJECTUIVPROC, glGetQueryObjectuiv) \
    X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer) \
    X(PFNGLGETBUFFERPOINTERVPROC, glGetBufferPointerv) \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers) \
    X(PFNGLUNIFORMMATRIX2X3FVPROC, glUniformMatrix2x3fv) \
    X(PFNGLUNIFORMMATRIX3X2FVPROC, glUniformMatrix3x2fv) \
    X(PFNGLUNIFORMMATRIX2X4FVPROC, glUniformMatrix2x4fv) \
    X(PFNGLUNIFORMMATRIX4X2FVPROC, glUniformMatrix4x2fv) \
    X(PFNGLUNIFORMMATRIX3X4FVPROC, glUniformMatrix3x4fv) \
    X(PFNGLUNIFORMMATRIX4X3FVPROC, glUniformMatrix4x3fv) \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer) \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLFRAMEBUFFERTEXTURELAYERPROC, glFramebufferTextureLayer) \
    X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange) \
    X(PFNGLFLUSHMAPPEDBUFFERRANGEPROC, glFlushMappedBufferRange) \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray) \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays) \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays) \
    X(PFNGLISVERTEXARRAYPROC, glIsVertexArray) \
    X(PFNGLGETINTEGERI_VPROC, glGetIntegeri_v) \
    X(PFNGLBEGINTRANSFORMFEEDBACKPROC, glBeginTransformFeedback) \
    X(PFNGLENDTRANSFORMFEEDBACKPROC, glEndTransformFeedback) \
    X(PFNGLBINDBUFFERRANGEPROC, glBindBufferRange) \
    X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase) \
    X(PFNGLTRANSFORMFEEDBACKVARYINGSPROC, glTransformFeedbackVaryings) \
    X(PFNGLGETTRANSFORMFEEDBACKVARYINGPROC, glGetTransformFeedbackVarying) \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, glVertexAttribIPointer) \
    X(PFNGLGETVERTEXATTRIBIIVPROC, glGetVertexAttribIiv) \
    X(PFNGLGETVERTEXATTRIBIUIVPROC, glGetVertexAttribIuiv) \
    X(PFNGLVERTEXATTRIBI4IPROC, glVertexAttribI4i) \
    X(PFNGLVERTEXATTRIBI4UIPROC, glVertexAttribI4ui) \
    X(PFNGLVERTEXATTRIBI4IVPROC, glVertexAttribI4iv) \
    X(PFNGLVERTEXATTRIBI4UIVPROC, glVertexAttribI4uiv) \
    X(PFNGLGETUNIFORMUIVPROC, glGetUniformuiv) \
    X(PFNGLGETFRAGDATALOCATIONPROC, glGetFragDataLocation) \
    X(PFNGLUNIFORM1UIPROC, glUniform1ui) \
    X(PFNGLUNIFORM2UIPROC, glUniform2ui) \
    X(PFNGLUNIFORM3UIPROC, glUniform3ui) \
    X(PFNGLUNIFORM4UIPROC, glUniform4ui) \
    X(PFNGLUNIFORM1UIVPROC, glUniform1uiv) \
    X(PFNGLUNIFORM2UIVPROC, glUniform2uiv) \
    X(PFNGLUNIFORM3UIVPROC, glUniform3uiv) \
    X(PFNGLUNIFORM4UIVPROC, glUniform4uiv) \
    X(PFNGLCLEARBUFFERIVPROC, glClearBufferiv) \
    X(PFNGLCLEARBUFFERUIVPROC, glClearBufferuiv) \
    X(PFNGLCLEARBUFFERFVPROC, glClearBufferfv) \
    X(PFNGLCLEARBUFFERFIPROC, glClearBufferfi) \
    X(PFNGLGETSTRINGIPROC, glGetStringi) \
    X(PFNGLCOPYBUFFERSUBDATAPROC, glCopyBufferSubData) \
    X(PFNGLGETUNIFORMINDICESPROC, glGetUniformIndices) \
    X(PFNGLGETACTIVEUNIFORMSIVPROC, glGetActiveUniformsiv) \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, glGetUniformBlockIndex) \
    X(PFNGLGETACTIVEUNIFORMBLOCKIVPROC, glGetActiveUniformBlockiv) \
    X(PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC, glGetActiveUniformBlockName) \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, glUniformBlockBinding) \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced) \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced) \
    X(PFNGLFENCESYNCPROC, glFenceSync) \
    X(PFNGLISSYNCPROC, glIsSync) \
    X(PFNGLDELETESYNCPROC, glDeleteSync) \
    X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync) \
    X(PFNGLWAITSYNCPROC, glWaitSync) \
    X(PFNGLGETINTEGER64VPROC, glGetInteger64v) \
    X(PFNGLGETSYNCIVPROC, glGetSynciv) \
    X(PFNGLGETINTEGER64I_VPROC, glGetInteger64i_v) \
    X(PFNGLGETBUFFERPARAMETERI64VPROC, glGetBufferParameteri64v) \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers) \
    X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers) \
    X(PFNGLISSAMPLERPROC, glIsSampler) \
    X(PFNGLBINDSAMPLERPROC, glBindSampler) \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri) \
    X(PFNGLSAMPLERPARAMETERIVPROC, glSamplerParameteriv) \
    X(PFNGLSAMPLERPARAMETERFPROC, glSamplerParameterf) \
    X(PFNGLSAMPLERPARAMETERFVPROC, glSamplerParameterfv) \
    X(PFNGLGETSAMPLERPARAMETERIVPROC, glGetSamplerParameteriv) \
    X(PFNGLGETSAMPLERPARAMETERFVPROC, glGetSamplerParameterfv) \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor) \
    X(PFNGLBINDTRANSFORMFEEDBACKPROC, glBindTransformFeedback) \
    X(PFNGLDELETETRANSFORMFEEDBACKSPROC, glDeleteTransformFeedbacks) \
    X(PFNGLGENTRANSFORMFEEDBACKSPROC, glGenTransformFeedbacks) \
    X(PFNGLISTRANSFORMFEEDBACKPROC, glIsTransformFeedback) \
    X(PFNGLPAUSETRANSFORMFEEDBACKPROC, glPauseTransformFeedback) \
    X(PFNGLRESUMETRANSFORMFEEDBACKPROC, glResumeTransformFeedback) \
    X(PFNGLGETPROGRAMBINARYPROC, glGetProgramBinary) \
    X(PFNGLPROGRAMBINARYPROC, glProgramBinary) \
    X(PFNGLPROGRAMPARAMETERIPROC, glProgramParameteri) \
    X(PFNGLINVALIDATEFRAMEBUFFERPROC, glInvalidateFramebuffer) \
    X(PFNGLINVALIDATESUBFRAMEBUFFERPROC, glInvalidateSubFramebuffer) \
    X(PFNGLTEXSTORAGE2DPROC, glTexStorage2D) \
    X(PFNGLTEXSTORAGE3DPROC, glTexStorage3D) \
    X(PFNGLGETINTERNALFORMATIVPROC, glGetInternalformativ)

// Extension functions, each with the extensions (space-separated) that provide it.
#define ORVEL_GL_EXTENSION_FUNCTIONS(X) \
    X(PFNGLBINDVERTEXARRAYOESPROC, glBindVertexArrayOES, "GL_OES_vertex_array_object") \
    X(PFNGLDELETEVERTEXARRAYSOESPROC, glDeleteVertexArraysOES, "GL_OES_vertex_array_object") \
    X(PFNGLGENVERTEXARRAYSOESPROC, glGenVertexArraysOES, "GL_OES_vertex_array_object") \
    X(PFNGLISVERTEXARRAYOESPROC, glIsVertexArrayOES, "GL_OES_vertex_array_object") \
    X(PFNGLDISCARDFRAMEBUFFEREXTPROC, glDiscardFramebufferEXT, "GL_EXT_discard_framebuffer") \
    X(PFNGLMAPBUFFEROESPROC, glMapBufferOES, "GL_OES_mapbuffer") \
    X(PFNGLUNMAPBUFFEROESPROC, glUnmapBufferOES, "GL_OES_mapbuffer") \
    X(PFNGLGETBUFFERPOINTERVOESPROC, glGetBufferPointervOES, "GL_OES_mapbuffer") \
    X(PFNGLMAPBUFFERRANGEEXTPROC, glMapBufferRangeEXT, "GL_EXT_map_buffer_range") \
    X(PFNGLFLUSHMAPPEDBUFFERRANGEEXTPROC, glFlushMappedBufferRangeEXT, "GL_EXT_map_buffer_range") \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC, glRenderbufferStorageMultisampleAPPLE, "GL_APPLE_framebuffer_multisample") \
    X(PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC, glResolveMultisampleFramebufferAPPLE, "GL_APPLE_framebuffer_multisample") \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC, glRenderbufferStorageMultisampleEXT, "GL_EXT_multisampled_render_to_texture") \
    X(PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC, glFramebufferTexture2DMultisampleEXT, "GL_EXT_multisampled_render_to_texture") \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEIMGPROC, glRenderbufferStorageMultisampleIMG, "GL_IMG_multisampled_render_to_texture") \
    X(PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEIMGPROC, glFramebufferTexture2DMultisampleIMG, "GL_IMG_multisampled_render_to_texture") \
    X(PFNGLGENQUERIESEXTPROC, glGenQueriesEXT, "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query") \
    X(PFNGLDELETEQUERIESEXTPROC, glDeleteQueriesEXT, "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query") \
    X(PFNGLISQUERYEXTPROC, glIsQueryEXT, "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query") \
    X(PFNGLBEGINQUERYEXTPROC, glBeginQueryEXT, "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query") \
    X(PFNGLENDQUERYEXTPROC, glEndQueryEXT, "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query") \
    X(PFNGLGETQUERYIVEXTPROC, glGetQueryivEXT, "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query") \
    X(PFNGLGETQUERYOBJECTUIVEXTPROC, glGetQueryObjectuivEXT, "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query") \
    X(PFNGLQUERYCOUNTEREXTPROC, glQueryCounterEXT, "GL_EXT_disjoint_timer_query") \
    X(PFNGLGETQUERYOBJECTIVEXTPROC, glGetQueryObjectivEXT, "GL_EXT_disjoint_timer_query") \
    X(PFNGLGETQUERYOBJECTI64VEXTPROC, glGetQueryObjecti64vEXT, "GL_EXT_disjoint_timer_query") \
    X(PFNGLGETQUERYOBJECTUI64VEXTPROC, glGetQueryObjectui64vEXT, "GL_EXT_disjoint_timer_query") \
    X(PFNGLGETPROGRAMBINARYOESPROC, glGetProgramBinaryOES, "GL_OES_get_program_binary") \
    X(PFNGLPROGRAMBINARYOESPROC, glProgramBinaryOES, "GL_OES_get_program_binary") \
    X(PFNGLINSERTEVENTMARKEREXTPROC, glInsertEventMarkerEXT, "GL_EXT_debug_marker") \
    X(PFNGLPUSHGROUPMARKEREXTPROC, glPushGroupMarkerEXT, "GL_EXT_debug_marker") \
    X(PFNGLPOPGROUPMARKEREXTPROC, glPopGroupMarkerEXT, "GL_EXT_debug_marker") \
    X(PFNGLALPHAFUNCQCOMPROC, glAlphaFuncQCOM, "GL_QCOM_alpha_test") \
    X(PFNGLDEBUGMESSAGECONTROLKHRPROC, glDebugMessageControlKHR, "GL_KHR_debug") \
    X(PFNGLDEBUGMESSAGEINSERTKHRPROC, glDebugMessageInsertKHR, "GL_KHR_debug") \
    X(PFNGLDEBUGMESSAGECALLBACKKHRPROC, glDebugMessageCallbackKHR, "GL_KHR_debug") \
    X(PFNGLGETDEBUGMESSAGELOGKHRPROC, glGetDebugMessageLogKHR, "GL_KHR_debug") \
    X(PFNGLPUSHDEBUGGROUPKHRPROC, glPushDebugGroupKHR, "GL_KHR_debug") \
    X(PFNGLPOPDEBUGGROUPKHRPROC, glPopDebugGroupKHR, "GL_KHR_debug") \
    X(PFNGLOBJECTLABELKHRPROC, glObjectLabelKHR, "GL_KHR_debug") \
    X(PFNGLGETOBJECTLABELKHRPROC, glGetObjectLabelKHR, "GL_KHR_debug") \
    X(PFNGLOBJECTPTRLABELKHRPROC, glObjectPtrLabelKHR, "GL_KHR_debug") \
    X(PFNGLGETOBJECTPTRLABELKHRPROC, glGetObjectPtrLabelKHR, "GL_KHR_debug") \
    X(PFNGLGETPOINTERVKHRPROC, glGetPointervKHR, "GL_KHR_debug") \
    X(PFNGLDRAWBUFFERSNVPROC, glDrawBuffersNV, "GL_NV_draw_buffers") \
    X(PFNGLDRAWBUFFERSEXTPROC, glDrawBuffersEXT, "GL_EXT_draw_buffers")
