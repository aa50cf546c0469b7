SELECT /*PRG# 8425*/
       S.ID_CAMARA,
       S.BANDA,
       S.TIPO,
       S.SEQUENCIA_ABATE,
       S.SEQ_LOTE,
       S.NUMERO_DIA,
       S.DESCLASSIFICADO,
       S.CLASSIFICACAO,
       SUBSTR(DECODE(S.GRAXARIA,1,S.MOTIVO_GRAXARIA,ZELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(S.ID_REGISTRO_ABATE,S.BANDA)),1,100) STATUS,
       SUBSTR(ZELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(S.ID_REGISTRO_ABATE, 'CAM', 0, 0, S.BANDA),0,40) ANOMALIAS,
       S.MOTIVO,
       S.USUARIO,
       S.ID_DESTINO_ABATE,
       S.GRAXARIA,
       count(1) over(partition by S.NUMERO_CAMARA, S.ID_CAMARA) TOTAL_CAMARA
  FROM (SELECT T.*
          FROM (
                /*RASTREADOS BANDA A*/
                SELECT C.NUMERO_CAMARA,
                       E.ID_CAMARA,
                       R.ID_REGISTRO_ABATE,
                       DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB') BANDA,
                       'Carcaças Conforme' TIPO,
                       R.SEQUENCIA_ABATE,
                       L.SEQUENCIA SEQ_LOTE,
                       NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA,
                       D.DESCLASSIFICADO,
                       DA.SIGLA CLASSIFICACAO,
                       T.MOTIVO_DESCLASSIFICACAO MOTIVO_GRAXARIA,
                       DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO,
                       TRIM(USER) USUARIO,
                       DA.ID_DESTINO_ABATE,
                       T.GRAXARIA
                  FROM ZELMO_PCP.LINHA_PRODUCAO LP,
                       ZELMO_PEC.DIA D,
                       ZELMO_PEC.REGISTRO_ABATE R,
                       ZELMO_PEC.TIPIFICACAO_GADO T,
                       ZELMO_PEC.LOTE_ABATE L,
                       ZELMO_PEC.ORDEM_COMPRA_GADO OC,
                       ZELMO_MAT.ENDERECO_ALMOXARIFADO E,
                       ZELMO_PEC.DESTINO_ABATE DA,
                       ZELMO_PEC.MOTIVO_DESCLASSIFICACAO M,
                       ZELMO_PEC.PARAMETROS PR,
                       ZELMO_MAT.CAMARA C
                 WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
                   AND R.ID_TIPIFICACAO           = T.ID_TIPIFICACAO_GADO
                   AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
                   AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
                   AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
                   AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
                   AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
                   AND R.DATA_ABATE               = :DATA_ABATE
                   AND D.ID_DIA(+)                = R.ID_DIA
                   AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
                   AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
                   AND E.ID_CAMARA                = C.ID_CAMARA
                   AND C.ATIVO                    = 1
                   AND C.TIPO_CAMARA              = 'C'
                   AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN CI WHERE CI.CHAVE = 1
                                           UNION ALL
                                           SELECT C2.CODIGO_CAMARA FROM ZELMO_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM ZELMO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))
                   AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA,NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))
                   AND NOT EXISTS (SELECT 1
                             FROM ZELMO_PEC.HISTORICO_ANOMALIA hh,
                                  ZELMO_PEC.V_DESCRICAO_PONTO_CONTROLE vp
                            WHERE hh.id_registro_abate = r.id_registro_abate
                              AND hh.resultado_classificacao in ('NR','NE')
                              AND hh.banda = DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')
                              AND hh.ponto_controle = vp.PONTO_CONTROLE(+)
                              AND nvl(vp.ORDEM,0) < 7)
                   AND (((:filtrarProcedencia = 1) AND
                         (DA.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3))) OR
                        (:filtrarProcedencia = 0))
                   AND (((:FILTRARLOTE = 1) AND
                         (L.SEQUENCIA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4))) OR
                        (:FILTRARLOTE = 0))
                UNION ALL
                SELECT C.NUMERO_CAMARA,
                       E.ID_CAMARA,
                       R.ID_REGISTRO_ABATE,
                       DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB') BANDA,
                       'Carcaças não Conforme' TIPO,
                       R.SEQUENCIA_ABATE,
                       L.SEQUENCIA SEQ_LOTE,
                       NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA,
                       D.DESCLASSIFICADO,
                       DA.SIGLA CLASSIFICACAO,
                       T.MOTIVO_DESCLASSIFICACAO MOTIVO_GRAXARIA,
                       DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO,
                       TRIM(USER) USUARIO,
                       DA.ID_DESTINO_ABATE,
                       T.GRAXARIA
                  FROM ZELMO_PCP.LINHA_PRODUCAO LP,
                       ZELMO_PEC.DIA D,
                       ZELMO_PEC.REGISTRO_ABATE R,
                       ZELMO_PEC.TIPIFICACAO_GADO T,
                       ZELMO_PEC.LOTE_ABATE L,
                       ZELMO_PEC.ORDEM_COMPRA_GADO OC,
                       ZELMO_MAT.ENDERECO_ALMOXARIFADO E,
                       ZELMO_PEC.DESTINO_ABATE DA,
                       ZELMO_PEC.MOTIVO_DESCLASSIFICACAO M,
                       ZELMO_PEC.PARAMETROS PR,
                       ZELMO_MAT.CAMARA C
                 WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
                   AND R.ID_TIPIFICACAO           = T.ID_TIPIFICACAO_GADO
                   AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
                   AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
                   AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
                   AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
                   AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
                   AND R.DATA_ABATE               = :DATA_ABATE
                   AND D.ID_DIA(+)                = R.ID_DIA
                   AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
                   AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
                   AND E.ID_CAMARA                = C.ID_CAMARA
                   AND C.ATIVO                    = 1
                   AND C.TIPO_CAMARA              = 'C'
                   AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN CI WHERE CI.CHAVE = 1
                                           UNION ALL
                                           SELECT C2.CODIGO_CAMARA FROM ZELMO_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM ZELMO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))
                   AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA,NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))
                   AND EXISTS (SELECT 1
                             FROM ZELMO_PEC.HISTORICO_ANOMALIA hh,
                                  ZELMO_PEC.V_DESCRICAO_PONTO_CONTROLE vp
                            WHERE hh.id_registro_abate = r.id_registro_abate
                              AND hh.resultado_classificacao in ('NR','NE')
                              AND hh.banda = DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')
                              AND hh.ponto_controle = vp.PONTO_CONTROLE(+)
                              AND nvl(vp.ORDEM,0) < 7)
                   AND (((:filtrarProcedencia = 1) AND
                         (DA.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3))) OR
                        (:filtrarProcedencia = 0))
                   AND (((:FILTRARLOTE = 1) AND
                         (L.SEQUENCIA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4))) OR
                        (:FILTRARLOTE = 0))
                UNION ALL
                /*RASTREADOS BANDA B*/
                SELECT C.NUMERO_CAMARA,
                       E.ID_CAMARA,
                       R.ID_REGISTRO_ABATE,
                       'B' BANDA,
                       'Carcaças Conforme' TIPO,
                       R.SEQUENCIA_ABATE,
                       L.SEQUENCIA SEQ_LOTE,
                       NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA,
                       D.DESCLASSIFICADO,
                       DA.SIGLA CLASSIFICACAO,
                       T.MOTIVO_DESCLASSIFICACAO MOTIVO_GRAXARIA,
                       DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO,
                       TRIM(USER) USUARIO,
                       DA.ID_DESTINO_ABATE,
                       T.GRAXARIA
                  FROM ZELMO_PCP.LINHA_PRODUCAO LP,
                       ZELMO_PEC.DIA D,
                       ZELMO_PEC.REGISTRO_ABATE R,
                       ZELMO_PEC.TIPIFICACAO_GADO T,
                       ZELMO_PEC.LOTE_ABATE L,
                       ZELMO_PEC.ORDEM_COMPRA_GADO OC,
                       ZELMO_MAT.ENDERECO_ALMOXARIFADO E,
                       ZELMO_PEC.DESTINO_ABATE DA,
                       ZELMO_PEC.MOTIVO_DESCLASSIFICACAO M,
                       ZELMO_PEC.PARAMETROS PR,
                       ZELMO_MAT.CAMARA C
                 WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
                   AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
                   AND R.ID_TIPIFICACAO_B         = T.ID_TIPIFICACAO_GADO
                   AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
                   AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
                   AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
                   AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
                   AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
                   AND R.DATA_ABATE               = :DATA_ABATE
                   AND D.ID_DIA(+)                = R.ID_DIA
                   AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
                   AND nvl(R.ID_ENDERECO_ALMOXARIFADO_B,  R.ID_ENDERECO_ALMOXARIFADO) = E.ID_ENDERECO_ALMOXARIFADO
                   AND E.ID_CAMARA                = C.ID_CAMARA
                   AND C.ATIVO                    = 1
                   AND C.TIPO_CAMARA              = 'C'
                   AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN CI WHERE CI.CHAVE = 1
                                           UNION ALL
                                           SELECT C2.CODIGO_CAMARA FROM ZELMO_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM ZELMO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))
                   AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA_B, NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE))
                   AND NOT EXISTS (SELECT 1
                             FROM ZELMO_PEC.HISTORICO_ANOMALIA hh,
                                  ZELMO_PEC.V_DESCRICAO_PONTO_CONTROLE vp
                            WHERE hh.id_registro_abate = r.id_registro_abate
                              AND hh.resultado_classificacao in ('NR','NE')
                              AND hh.banda = 'B'
                              AND hh.ponto_controle = vp.PONTO_CONTROLE(+)
                              AND nvl(vp.ORDEM,0) < 7)
                   AND (((:filtrarProcedencia = 1) AND
                         (DA.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3))) OR
                        (:filtrarProcedencia = 0))
                   AND (((:FILTRARLOTE = 1) AND
                         (L.SEQUENCIA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4))) OR
                        (:FILTRARLOTE = 0))
                UNION ALL
                SELECT C.NUMERO_CAMARA,
                       E.ID_CAMARA,
                       R.ID_REGISTRO_ABATE,
                       'B' BANDA,
                       'Carcaças não Conforme' TIPO,
                       R.SEQUENCIA_ABATE,
                       L.SEQUENCIA SEQ_LOTE,
                       NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA,
                       D.DESCLASSIFICADO,
                       DA.SIGLA CLASSIFICACAO,
                       T.MOTIVO_DESCLASSIFICACAO MOTIVO_GRAXARIA,
                       DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO,
                       TRIM(USER) USUARIO,
                       DA.ID_DESTINO_ABATE,
                       T.GRAXARIA
                  FROM ZELMO_PCP.LINHA_PRODUCAO LP,
                       ZELMO_PEC.DIA D,
                       ZELMO_PEC.REGISTRO_ABATE R,
                       ZELMO_PEC.TIPIFICACAO_GADO T,
                       ZELMO_PEC.LOTE_ABATE L,
                       ZELMO_PEC.ORDEM_COMPRA_GADO OC,
                       ZELMO_MAT.ENDERECO_ALMOXARIFADO E,
                       ZELMO_PEC.DESTINO_ABATE DA,
                       ZELMO_PEC.MOTIVO_DESCLASSIFICACAO M,
                       ZELMO_PEC.PARAMETROS PR,
                       ZELMO_MAT.CAMARA C
                 WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
                   AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
                   AND R.ID_TIPIFICACAO_B         = T.ID_TIPIFICACAO_GADO
                   AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
                   AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
                   AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
                   AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
                   AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
                   AND R.DATA_ABATE               = :DATA_ABATE
                   AND D.ID_DIA(+)                = R.ID_DIA
                   AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
                   AND nvl(R.ID_ENDERECO_ALMOXARIFADO_B,  R.ID_ENDERECO_ALMOXARIFADO) = E.ID_ENDERECO_ALMOXARIFADO
                   AND E.ID_CAMARA                = C.ID_CAMARA
                   AND C.ATIVO                    = 1
                   AND C.TIPO_CAMARA              = 'C'
                   AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN CI WHERE CI.CHAVE = 1
                                           UNION ALL
                                           SELECT C2.CODIGO_CAMARA FROM ZELMO_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM ZELMO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))
                   AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA_B, NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE))
                   AND EXISTS (SELECT 1
                             FROM ZELMO_PEC.HISTORICO_ANOMALIA hh,
                                  ZELMO_PEC.V_DESCRICAO_PONTO_CONTROLE vp
                            WHERE hh.id_registro_abate = r.id_registro_abate
                              AND hh.resultado_classificacao in ('NR','NE')
                              AND hh.banda = 'B'
                              AND hh.ponto_controle = vp.PONTO_CONTROLE(+)
                              AND nvl(vp.ORDEM,0) < 7)
                   AND (((:filtrarProcedencia = 1) AND
                         (DA.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3))) OR
                        (:filtrarProcedencia = 0))
                   AND (((:FILTRARLOTE = 1) AND
                         (L.SEQUENCIA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4))) OR
                        (:FILTRARLOTE = 0))
               ) T
         ORDER BY T.NUMERO_CAMARA, T.ID_CAMARA, T.SEQ_LOTE, T.SEQUENCIA_ABATE, T.BANDA) S
 ORDER BY S.NUMERO_CAMARA, S.ID_CAMARA, S.SEQ_LOTE, S.SEQUENCIA_ABATE, S.BANDA
