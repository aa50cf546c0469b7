SELECT /*PRG# 8425*/
       T.ID_CAMARA,
       T.SEQ_LOTE LOTE
  FROM (
        /*RASTREADOS BANDA A*/
        SELECT C.NUMERO_CAMARA,
               E.ID_CAMARA,
               L.SEQUENCIA SEQ_LOTE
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
           AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE)
           AND r.resultado_classificacao  = 'EX'
           AND (((:filtrarProcedencia = 1) AND
                 (DA.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3))) OR
                (:filtrarProcedencia = 0))
           AND (((:FILTRARLOTE = 1) AND
                 (L.SEQUENCIA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4))) OR
                (:FILTRARLOTE = 0))
        UNION ALL
        SELECT C.NUMERO_CAMARA,
               E.ID_CAMARA,
               L.SEQUENCIA SEQ_LOTE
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
           AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE)
           AND r.resultado_classificacao  <> 'EX'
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
               L.SEQUENCIA SEQ_LOTE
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
           AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE)
           AND r.resultado_classificacao  = 'EX'
           AND (((:filtrarProcedencia = 1) AND
                 (DA.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3))) OR
                (:filtrarProcedencia = 0))
           AND (((:FILTRARLOTE = 1) AND
                 (L.SEQUENCIA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4))) OR
                (:FILTRARLOTE = 0))
        UNION ALL
        SELECT C.NUMERO_CAMARA,
               E.ID_CAMARA,
               L.SEQUENCIA SEQ_LOTE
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
           AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE)
           AND r.resultado_classificacao  <> 'EX'
           AND (((:filtrarProcedencia = 1) AND
                 (DA.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3))) OR
                (:filtrarProcedencia = 0))
           AND (((:FILTRARLOTE = 1) AND
                 (L.SEQUENCIA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4))) OR
                (:FILTRARLOTE = 0))
       ) T
 GROUP BY T.NUMERO_CAMARA, T.ID_CAMARA, T.SEQ_LOTE
 ORDER BY T.NUMERO_CAMARA, T.ID_CAMARA, T.SEQ_LOTE
