SELECT /*PRG# 8425*/
       camara,
       classificacao_rastreabilidade,
       status,
       anomalias,
       sum(classificados) classificados,
       sum(desclassificados) desclassificados,
       sum(classificados) + sum(desclassificados) total_camara
  FROM (
        /*BANDA A*/
        SELECT C.NUMERO_CAMARA ||' - '||C.descricao camara,
               DA.SIGLA classificacao_rastreabilidade,
               1 classificados,
               0 desclassificados,
               SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,ZELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))),1,100) STATUS,
               SUBSTR(ZELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')),0,40) ANOMALIAS
          FROM ZELMO_PCP.LINHA_PRODUCAO LP,
               ZELMO_PEC.REGISTRO_ABATE R,
               ZELMO_PEC.TIPIFICACAO_GADO T,
               ZELMO_PEC.LOTE_ABATE L,
               ZELMO_PEC.DESTINO_ABATE DA,
               ZELMO_PEC.ORDEM_COMPRA_GADO OC,
               ZELMO_MAT.CAMARA C,
               ZELMO_MAT.ENDERECO_ALMOXARIFADO E,
               ZELMO_PEC.PARAMETROS PR,
               ZELMO_PEC.DIA D
         WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
           AND R.ID_TIPIFICACAO           = T.ID_TIPIFICACAO_GADO
           AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
           AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
           AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
           AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
           AND LP.ID_LINHA_PRODUCAO       = :id_linha_producao
           AND R.DATA_ABATE               = :data_abate
           AND D.ID_DIA(+)                = R.ID_DIA
           AND C.ID_CAMARA                = E.ID_CAMARA
           /*FILTRO_ID_CAMARAS*/
           AND C.ATIVO = 1
           AND C.TIPO_CAMARA = 'C'
           AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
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
        SELECT C.NUMERO_CAMARA ||' - '||C.descricao camara,
               DA.SIGLA classificacao_rastreabilidade,
               0 classificados,
               1 desclassificados,
               SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,ZELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))),1,100) STATUS,
               SUBSTR(ZELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')),0,40) ANOMALIAS
          FROM ZELMO_PCP.LINHA_PRODUCAO LP,
               ZELMO_PEC.REGISTRO_ABATE R,
               ZELMO_PEC.TIPIFICACAO_GADO T,
               ZELMO_PEC.LOTE_ABATE L,
               ZELMO_PEC.DESTINO_ABATE DA,
               ZELMO_PEC.ORDEM_COMPRA_GADO OC,
               ZELMO_MAT.CAMARA C,
               ZELMO_MAT.ENDERECO_ALMOXARIFADO E,
               ZELMO_PEC.PARAMETROS PR
         WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
           AND R.ID_TIPIFICACAO           = T.ID_TIPIFICACAO_GADO
           AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
           AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
           AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
           AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
           AND LP.ID_LINHA_PRODUCAO       = :id_linha_producao
           AND R.DATA_ABATE               = :data_abate
           AND C.ID_CAMARA                = E.ID_CAMARA
           /*FILTRO_ID_CAMARAS*/
           AND C.ATIVO = 1
           AND C.TIPO_CAMARA = 'C'
           AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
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
        /*BANDA B*/
        SELECT C.NUMERO_CAMARA ||' - '||C.descricao camara,
               DA.SIGLA classificacao_rastreabilidade,
               1 classificados,
               0 desclassificados,
               SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,ZELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,'B')),1,100) STATUS,
               SUBSTR(ZELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, 'B'),0,40) ANOMALIAS
          FROM ZELMO_PCP.LINHA_PRODUCAO LP,
               ZELMO_PEC.REGISTRO_ABATE R,
               ZELMO_PEC.TIPIFICACAO_GADO T,
               ZELMO_PEC.LOTE_ABATE L,
               ZELMO_PEC.DESTINO_ABATE DA,
               ZELMO_PEC.ORDEM_COMPRA_GADO OC,
               ZELMO_MAT.CAMARA C,
               ZELMO_MAT.ENDERECO_ALMOXARIFADO E,
               ZELMO_PEC.PARAMETROS PR,
               ZELMO_PEC.DIA D
         WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
           AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
           AND R.ID_TIPIFICACAO_B         = T.ID_TIPIFICACAO_GADO
           AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
           AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
           AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
           AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
           AND LP.ID_LINHA_PRODUCAO       = :id_linha_producao
           AND R.DATA_ABATE               = :data_abate
           AND D.ID_DIA(+)                = R.ID_DIA
           AND C.ID_CAMARA                = E.ID_CAMARA
           /*FILTRO_ID_CAMARAS*/
           AND C.ATIVO = 1
           AND C.TIPO_CAMARA = 'C'
           AND nvl(R.ID_ENDERECO_ALMOXARIFADO_B,  R.ID_ENDERECO_ALMOXARIFADO) = E.ID_ENDERECO_ALMOXARIFADO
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
        SELECT C.NUMERO_CAMARA ||' - '||C.descricao camara,
               DA.SIGLA classificacao_rastreabilidade,
               0 classificados,
               1 desclassificados,
               SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,ZELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,'B')),1,100) STATUS,
               SUBSTR(ZELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, 'B'),0,40) ANOMALIAS
          FROM ZELMO_PCP.LINHA_PRODUCAO LP,
               ZELMO_PEC.REGISTRO_ABATE R,
               ZELMO_PEC.TIPIFICACAO_GADO T,
               ZELMO_PEC.LOTE_ABATE L,
               ZELMO_PEC.DESTINO_ABATE DA,
               ZELMO_PEC.ORDEM_COMPRA_GADO OC,
               ZELMO_MAT.CAMARA C,
               ZELMO_MAT.ENDERECO_ALMOXARIFADO E,
               ZELMO_PEC.PARAMETROS PR
         WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
           AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
           AND R.ID_TIPIFICACAO_B         = T.ID_TIPIFICACAO_GADO
           AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
           AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
           AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
           AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
           AND LP.ID_LINHA_PRODUCAO       = :id_linha_producao
           AND R.DATA_ABATE               = :data_abate
           AND C.ID_CAMARA                = E.ID_CAMARA
           /*FILTRO_ID_CAMARAS*/
           AND C.ATIVO = 1
           AND C.TIPO_CAMARA = 'C'
           AND nvl(R.ID_ENDERECO_ALMOXARIFADO_B,  R.ID_ENDERECO_ALMOXARIFADO) = E.ID_ENDERECO_ALMOXARIFADO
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
       )
 GROUP BY camara,classificacao_rastreabilidade, status, anomalias
 ORDER BY camara,classificacao_rastreabilidade
