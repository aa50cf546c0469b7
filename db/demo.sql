-- Demo data of the suite database: two companies, their lines, chambers and
-- three slaughter days. Run by db/demo (which checks the arguments) with the
-- psql variables
--   seed      integer; the same seed gives the same data
--   carcacas  carcasses of line 1 on the main day
--   dia       the main day, YYYY-MM-DD; the two days before it get half as many
--   usuario   the login user that may see both companies
-- in one transaction on a database that holds the suite schema and no data.
--
-- Every random choice is a hash of the seed, a row's own key and a salt, so
-- the data does not depend on the order in which the server evaluates rows.

SET client_min_messages = warning;

SELECT format($f$
CREATE FUNCTION pg_temp.rnd(chave bigint, sal integer) RETURNS double precision
    LANGUAGE sql IMMUTABLE
    AS 'SELECT (hashint8extended(chave, %s::bigint * 1000003 + sal) & 2147483647)::float8 / 2147483648.0'
$f$, :seed) \gexec

-- One element of a list, picked by a number in [0, 1).
CREATE FUNCTION pg_temp.escolhe(lista anyarray, r double precision) RETURNS anyelement
    LANGUAGE sql IMMUTABLE
    AS 'SELECT lista[1 + floor(r * cardinality(lista))::int]';

-- Little-endian unsigned integer of `bytes` bytes.
CREATE FUNCTION pg_temp.le(n bigint, bytes integer) RETURNS bytea
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT decode(string_agg(lpad(to_hex((n >> (8 * i)) & 255), 2, '0'), '' ORDER BY i), 'hex')
            FROM generate_series(0, bytes - 1) i $$;

------------------------------------------------------------------------------
-- Companies. The first has a logo: a 24-bit bitmap of 160 x 80 pixels behind
-- the 8-byte header the suite stores images with (16-bit 1, 16-bit 256,
-- 32-bit length of the rest, little-endian).
------------------------------------------------------------------------------
CREATE TEMP TABLE demo_logo AS
WITH pixel AS (
    SELECT y, x,
           sqrt(power(x - 40, 2) + power(y - 40, 2)) AS raio
      FROM generate_series(0, 79) y, generate_series(0, 159) x
), cor AS (
    SELECT y, x,
           CASE WHEN x < 2 OR x > 157 OR y < 2 OR y > 77 THEN '20305e'
                WHEN raio <= 20 THEN '2020a0'
                WHEN raio <= 26 THEN 'ffffff'
                WHEN raio <= 34 THEN '2020a0'
                WHEN x BETWEEN 84 AND 150 AND y BETWEEN 50 AND 57 THEN '2020a0'
                WHEN x BETWEEN 84 AND 150 AND y BETWEEN 36 AND 43 THEN '20305e'
                WHEN x BETWEEN 84 AND 150 AND y BETWEEN 22 AND 29 THEN '10a0e0'
                ELSE 'ffffff' END AS bgr
      FROM pixel
), imagem AS (
    -- Rows bottom-up, pixels blue-green-red; 480 bytes a row needs no padding.
    SELECT decode(string_agg(bgr, '' ORDER BY y, x), 'hex') AS pixels FROM cor
), bmp AS (
    SELECT 'BM'::bytea || pg_temp.le(54 + length(pixels), 4) || pg_temp.le(0, 4) || pg_temp.le(54, 4)
           || pg_temp.le(40, 4) || pg_temp.le(160, 4) || pg_temp.le(80, 4) || pg_temp.le(1, 2)
           || pg_temp.le(24, 2) || pg_temp.le(0, 4) || pg_temp.le(length(pixels), 4)
           || pg_temp.le(2835, 4) || pg_temp.le(2835, 4) || pg_temp.le(0, 4) || pg_temp.le(0, 4)
           || pixels AS arquivo
      FROM imagem
)
SELECT pg_temp.le(1, 2) || pg_temp.le(256, 2) || pg_temp.le(length(arquivo), 4) || arquivo AS logotipo
  FROM bmp;

INSERT INTO zelmo_fis.empresa (codigo_empresa, razao_social, sif, cidade, uf, logotipo)
SELECT 1, 'FRIGORÍFICO RIO VERDE ALIMENTOS LTDA', '9871', 'NOVA ANDRADINA', 'MS', logotipo FROM demo_logo
UNION ALL
SELECT 2, 'CARNES CAMPO ALEGRE S.A.', '9872', 'ARAGUAÍNA', 'TO', NULL;

INSERT INTO zelmo.usuario_empresa (usuario, codigo_empresa)
SELECT upper(:'usuario'), e.codigo_empresa FROM zelmo_fis.empresa e;

-- The first company classifies sides separately and prints the emission
-- date; the second has no parameters row (per carcass, no emission date).
INSERT INTO zelmo_pec.parametros (codigo_empresa, utiliza_desclassificacao_banda, data_emissao_relatorio)
VALUES (1, 1, 1);

INSERT INTO zelmo_pcp.linha_producao
    (id_linha_producao, codigo_empresa, descricao, sif, local_producao, ativa, tipo_processo)
VALUES (1, 1, 'ABATE BOVINOS - LINHA 1', NULL, NULL, 1, 'M'),
       (2, 1, 'ABATE BOVINOS - LINHA 2', '9873', 'UNIDADE IVINHEMA/MS', 1, 'M'),
       (3, 1, 'DESOSSA', NULL, NULL, 1, 'D'),
       (4, 1, 'ABATE BOVINOS - LINHA 3 (DESATIVADA)', NULL, NULL, 0, 'M'),
       (10, 2, 'ABATE BOVINOS', NULL, NULL, 1, 'M');

------------------------------------------------------------------------------
-- Destinations, reasons and control points.
------------------------------------------------------------------------------
INSERT INTO zelmo_pec.destino_abate
    (id_destino_abate, sigla, descricao, tipo_destino, prioridade, limite_ph, ativo)
VALUES (1, 'UE', 'UNIÃO EUROPEIA', 'P', 1, 5.80, 1),
       (2, 'HIL', 'COTA HILTON - UNIÃO EUROPEIA', 'C', 2, 5.80, 1),
       (3, '481', 'COTA 481 - UNIÃO EUROPEIA', 'C', 3, 5.80, 1),
       (4, 'CHI', 'CHILE', 'P', 4, 5.90, 1),
       (5, 'CHN', 'CHINA', 'P', 5, 6.00, 1),
       (6, 'EUA', 'ESTADOS UNIDOS', 'P', 6, 6.00, 1),
       (7, 'RUS', 'RÚSSIA', 'P', 7, 6.20, 1),
       (8, 'HAL', 'HALAL - PAÍSES ÁRABES', 'P', 8, 6.20, 1),
       (9, 'LG', 'LISTA GERAL', 'P', 9, 6.40, 1),
       (10, 'MI', 'MERCADO INTERNO', 'P', 10, NULL, 1),
       (11, 'ISR', 'ISRAEL - KOSHER', 'P', 11, 5.80, 0);

INSERT INTO zelmo_pec.motivo_desclassificacao (codigo, sigla, descricao)
VALUES (1, 'CGI', 'CONTAMINAÇÃO GASTROINTESTINAL'),
       (2, 'CBI', 'CONTAMINAÇÃO BILIAR'),
       (3, 'HEM', 'HEMATOMA'),
       (4, 'ABS', 'ABSCESSO'),
       (5, 'CIS', 'CISTICERCOSE'),
       (6, 'TUB', 'LINFADENITE - SUSPEITA DE TUBERCULOSE'),
       (7, 'FRA', 'FRATURA'),
       (8, 'CON', 'CONTUSÃO'),
       (9, 'LVA', 'LESÃO VACINAL'),
       (10, 'PHA', 'PH ACIMA DO LIMITE'),
       (11, 'BRI', 'BRINCO SISBOV AUSENTE OU ILEGÍVEL'),
       (12, 'DIA', 'DIVERGÊNCIA NO DOCUMENTO DE IDENTIFICAÇÃO ANIMAL'),
       (13, 'IDA', 'IDADE ACIMA DE 30 MESES'),
       (14, 'ACB', 'ACABAMENTO DE GORDURA INSUFICIENTE'),
       (15, 'EDE', 'EDEMA'),
       (16, 'CAR', 'CARIMBO DO SIF AUSENTE'),
       (17, 'PEL', 'PELOS E SUJIDADES'),
       (18, 'ART', 'ARTRITE');

-- Points of order 7 and beyond come after the classification; washing was
-- retired and is missing from the view.
INSERT INTO zelmo_pec.ponto_controle (ponto_controle, descricao, ordem, ativo)
VALUES ('ESF', 'ESFOLA', 1, 1),
       ('EVI', 'EVISCERAÇÃO', 2, 1),
       ('LIN', 'LINHAS DE INSPEÇÃO', 3, 1),
       ('DIF', 'DEPARTAMENTO DE INSPEÇÃO FINAL', 4, 1),
       ('TOA', 'TOALETE', 5, 1),
       ('TIP', 'TIPIFICAÇÃO', 6, 1),
       ('PH', 'MEDIÇÃO DE PH', 7, 1),
       ('CAM', 'CÂMARA DE RESFRIAMENTO', 8, 1),
       ('DES', 'DESOSSA', 9, 1),
       ('LAV', 'LAVAGEM DE CARCAÇAS', 5, 0);

CREATE TEMP TABLE demo_ponto (ponto varchar, peso float8, motivos int[]);
INSERT INTO demo_ponto VALUES
    ('ESF', .15, '{17,8,3}'), ('EVI', .15, '{1,2}'), ('LIN', .12, '{5,4,18}'),
    ('DIF', .08, '{5,6,4}'), ('TOA', .15, '{9,3,7,15}'), ('TIP', .10, '{13,14}'),
    ('PH', .10, '{10}'), ('CAM', .08, '{16,15}'), ('DES', .04, '{4,9}'), ('LAV', .03, '{17,1}');
-- Cumulative ranges of [0, 1); the last one open upwards against rounding.
CREATE TEMP TABLE demo_ponto_faixa AS
SELECT ponto, motivos,
       sum(peso) OVER (ORDER BY ponto ROWS UNBOUNDED PRECEDING) - peso AS de,
       CASE WHEN row_number() OVER (ORDER BY ponto DESC) = 1 THEN 2
            ELSE sum(peso) OVER (ORDER BY ponto ROWS UNBOUNDED PRECEDING) END AS ate
  FROM demo_ponto;

------------------------------------------------------------------------------
-- Cattle owners and properties.
------------------------------------------------------------------------------
INSERT INTO zelmo_pec.pecuarista (id_pecuarista, nome)
SELECT p,
       CASE WHEN p % 9 = 0
            THEN 'AGROPECUÁRIA ' || pg_temp.escolhe(ARRAY['SÃO BENTO', 'BOA ESPERANÇA', 'VALE DO IVINHEMA',
                 'TRÊS MARIAS', 'PANTANAL', 'SERRA DOURADA'], pg_temp.rnd(p, 1)) || ' LTDA'
            ELSE pg_temp.escolhe(ARRAY['JOÃO', 'JOSÉ', 'ANTÔNIO', 'FRANCISCO', 'CARLOS', 'PAULO', 'PEDRO',
                 'LUIZ', 'MARCOS', 'RAIMUNDO', 'SEBASTIÃO', 'ANA', 'MARIA', 'APARECIDA', 'LUCIANA',
                 'FERNANDA', 'GERALDO', 'VALDIR'], pg_temp.rnd(p, 2))
                 || ' ' || pg_temp.escolhe(ARRAY['AUGUSTO', 'CARLOS', 'HENRIQUE', 'DE FÁTIMA', 'APARECIDO',
                 'ROBERTO', 'LUIZ', 'CRISTINA'], pg_temp.rnd(p, 3))
                 || ' ' || pg_temp.escolhe(ARRAY['DA SILVA', 'DOS SANTOS', 'OLIVEIRA', 'SOUZA', 'PEREIRA',
                 'FERREIRA', 'ALVES', 'RODRIGUES', 'LIMA', 'GOMES', 'RIBEIRO', 'CARVALHO', 'BARBOSA',
                 'MARTINS', 'ROCHA', 'ARAÚJO', 'MENDES', 'NOGUEIRA'], pg_temp.rnd(p, 4))
       END
  FROM generate_series(1, 40) p;

INSERT INTO zelmo_pec.propriedade_rural (id_propriedade_rural, id_pecuarista, nome, municipio, uf)
SELECT p * 10 + k, p,
       'FAZENDA ' || pg_temp.escolhe(ARRAY['SANTA LUZIA', 'SÃO JOÃO', 'BOA VISTA', 'ÁGUA LIMPA',
           'TRÊS IRMÃOS', 'SANTA FÉ', 'PONTAL', 'ESTRELA DO SUL', 'BELA VISTA', 'SÃO FRANCISCO',
           'ALVORADA', 'PALMEIRAS', 'CAPÃO BONITO', 'SANTA MARIA', 'RECANTO', 'MONTE ALEGRE',
           'CACHOEIRA', 'BURITI', 'PARAÍSO', 'SÃO JOSÉ DO PIRAPUTANGA'], pg_temp.rnd(p * 10 + k, 5)),
       m.municipio, m.uf
  FROM generate_series(1, 40) p
 CROSS JOIN generate_series(1, 2) k
 CROSS JOIN LATERAL (
       SELECT split_part(x, '/', 1) AS municipio, split_part(x, '/', 2) AS uf
         FROM (SELECT pg_temp.escolhe(ARRAY['NOVA ANDRADINA/MS', 'IVINHEMA/MS', 'NAVIRAÍ/MS',
                  'TRÊS LAGOAS/MS', 'AQUIDAUANA/MS', 'CORUMBÁ/MS', 'RIBAS DO RIO PARDO/MS',
                  'ÁGUA CLARA/MS', 'CÁCERES/MT', 'RONDONÓPOLIS/MT', 'BARRA DO GARÇAS/MT', 'JATAÍ/GO',
                  'MINEIROS/GO', 'ARAGUAÍNA/TO', 'GURUPI/TO', 'PRESIDENTE PRUDENTE/SP'],
                  pg_temp.rnd(p * 10 + k, 6)) AS x) s) m
 WHERE k = 1 OR p % 2 = 0;

------------------------------------------------------------------------------
-- How many carcasses each line slaughters on each day: the main line the
-- number asked for on the main day and half of it on the two days before;
-- the second line and the second company a quarter of the main line's.
------------------------------------------------------------------------------
CREATE TEMP TABLE demo_volume AS
SELECT d.indice, (:'dia'::date - d.indice)::timestamp(0) AS dia, l.linha, l.empresa,
       greatest(1, ceil(:carcacas * d.fator * l.fator))::int AS carcacas
  FROM (VALUES (0, 1.0), (1, 0.5), (2, 0.5)) d(indice, fator)
 CROSS JOIN (VALUES (1, 1, 1.0), (2, 1, 0.25), (10, 2, 0.25)) l(linha, empresa, fator);

------------------------------------------------------------------------------
-- Chambers. Each chilling chamber holds 480 half carcasses on 8 rails; a
-- company has enough of them for its busiest day and one to spare, plus a
-- DIF holding chamber, a chamber being refurbished (inactive) and chambers
-- of other kinds.
------------------------------------------------------------------------------
INSERT INTO zelmo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao)
VALUES (10, 1, 'CÂMARAS FRIAS - UNIDADE NOVA ANDRADINA'),
       (11, 1, 'EXPEDIÇÃO - UNIDADE NOVA ANDRADINA'),
       (20, 2, 'CÂMARAS FRIAS - UNIDADE ARAGUAÍNA');

CREATE TEMP TABLE demo_empresa_camaras AS
SELECT empresa, greatest(CASE empresa WHEN 1 THEN 10 ELSE 4 END, ceil(max(lados) / 480.0)::int + 1) AS camaras
  FROM (SELECT indice, empresa, 2 * sum(carcacas) AS lados FROM demo_volume GROUP BY indice, empresa) s
 GROUP BY empresa;

CREATE TEMP TABLE demo_camara AS
SELECT e.empresa, n AS numero, 'C' AS tipo, 1 AS ativo,
       'CÂMARA DE RESFRIAMENTO ' || lpad(n::text, 2, '0') AS descricao
  FROM demo_empresa_camaras e, generate_series(1, e.camaras) n
UNION ALL
SELECT e.empresa, e.camaras + 1, 'C', 0, 'CÂMARA DE RESFRIAMENTO ' || lpad((e.camaras + 1)::text, 2, '0') || ' (EM REFORMA)'
  FROM demo_empresa_camaras e
UNION ALL
SELECT e.empresa, 901, 'C', 1, 'CÂMARA DE SEQUESTRO - DIF' FROM demo_empresa_camaras e
UNION ALL
SELECT 1, 902, 'M', 1, 'CÂMARA DE MATURAÇÃO'
UNION ALL
SELECT 1, 903, 'T', 1, 'TÚNEL DE CONGELAMENTO 01'
UNION ALL
SELECT 1, 904, 'E', 1, 'ESTOCAGEM DE CONGELADOS';

-- Keys, codes and numbers differ on purpose: ID 10000 * company + number,
-- code 1000 * company + number.
INSERT INTO zelmo_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara, capacidade)
SELECT 10000 * empresa + numero, 1000 * empresa + numero, numero, descricao, ativo, tipo,
       CASE tipo WHEN 'C' THEN 480 ELSE 2000 END
  FROM demo_camara;

INSERT INTO zelmo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
SELECT (10000 * c.empresa + c.numero) * 100 + t, 10 * c.empresa, 10000 * c.empresa + c.numero,
       'CÂMARA ' || lpad(c.numero::text, 2, '0') || ' - TRILHO ' || lpad(t::text, 2, '0')
  FROM demo_camara c, generate_series(1, 8) t
UNION ALL
SELECT 9900000 + d, 11, NULL, 'DOCA DE EXPEDIÇÃO ' || lpad(d::text, 2, '0')
  FROM generate_series(1, 4) d;

------------------------------------------------------------------------------
-- Lots of 10 to 60 head (fewer only when a day has fewer carcasses), each
-- from one purchase order. Sequences are numbered per day and company.
------------------------------------------------------------------------------
CREATE TEMP TABLE demo_lote AS
WITH candidato AS (
    SELECT v.*, g AS n,
           10 + floor(pg_temp.rnd(v.indice * 100000 + v.linha * 1000 + g, 11) * 51)::int AS tamanho
      FROM demo_volume v, generate_series(1, ceil(v.carcacas / 10.0)::int) g
), acumulado AS (
    SELECT c.*, sum(tamanho) OVER (PARTITION BY indice, linha ORDER BY n ROWS UNBOUNDED PRECEDING) - tamanho AS antes
      FROM candidato c
), lote AS (
    SELECT indice, dia, linha, empresa, n, least(tamanho, carcacas - antes) AS tamanho,
           5000 + row_number() OVER (ORDER BY indice, linha, n) AS id_lote,
           row_number() OVER (PARTITION BY indice, empresa ORDER BY linha, n) AS sequencia
      FROM acumulado
     WHERE antes < carcacas
)
SELECT l.*,
       pg_temp.escolhe(ARRAY[1, 1, 1, 5, 5, 5, 5, 9, 9, 8, 6, 4, 10, 10, 7], pg_temp.rnd(l.id_lote, 21)) AS destino,
       1 + floor(pg_temp.rnd(l.id_lote, 22) * 40)::int AS pecuarista,
       pg_temp.rnd(l.id_lote, 23) AS sorte
  FROM lote l;

ALTER TABLE demo_lote ADD propriedade int, ADD rastreado boolean;
UPDATE demo_lote l
   SET propriedade = CASE WHEN l.pecuarista % 2 = 0 AND l.sorte < .5 THEN l.pecuarista * 10 + 2
                          ELSE l.pecuarista * 10 + 1 END,
       -- Half the lots bought for the home market are not traced.
       rastreado = NOT (l.destino = 10 AND pg_temp.rnd(l.id_lote, 24) < .5);

INSERT INTO zelmo_pec.ordem_compra_gado
    (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_pecuarista, id_propriedade_rural,
     data_compra, quantidade)
SELECT 70000 + l.id_lote, l.empresa, l.linha, l.pecuarista, l.propriedade,
       l.dia - (2 + floor(pg_temp.rnd(l.id_lote, 25) * 10)::int) * interval '1 day', l.tamanho
  FROM demo_lote l;

INSERT INTO zelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, id_destino_abate, sequencia, data, quantidade)
SELECT l.id_lote, 70000 + l.id_lote, l.destino, l.sequencia, l.dia, l.tamanho
  FROM demo_lote l;

------------------------------------------------------------------------------
-- Carcasses and what happened to them.
------------------------------------------------------------------------------
CREATE TEMP TABLE demo_carcaca AS
SELECT 100000 + row_number() OVER (ORDER BY l.indice, l.linha, l.n, g) AS id,
       row_number() OVER (PARTITION BY l.indice, l.linha ORDER BY l.n, g) AS sequencia_abate,
       l.indice, l.dia, l.linha, l.empresa, l.id_lote, l.destino AS destino_lote, l.propriedade, l.rastreado
  FROM demo_lote l, generate_series(1, l.tamanho) g;

ALTER TABLE demo_carcaca
    ADD graxaria boolean, ADD sequestro boolean, ADD sem_tipificacao_b boolean, ADD sem_tipificacao boolean,
    ADD tem_dia boolean, ADD dia_desclassificado boolean, ADD sexo text, ADD maturidade int,
    ADD nao_classificada boolean;
UPDATE demo_carcaca c
   SET graxaria = pg_temp.rnd(c.id, 31) < .005,
       sequestro = pg_temp.rnd(c.id, 31) BETWEEN .005 AND .025,
       sem_tipificacao = pg_temp.rnd(c.id, 32) < .001,
       sem_tipificacao_b = pg_temp.rnd(c.id, 32) < .004,
       tem_dia = c.rastreado AND pg_temp.rnd(c.id, 33) < .95,
       dia_desclassificado = pg_temp.rnd(c.id, 34) < .02,
       sexo = pg_temp.escolhe(ARRAY['M', 'M', 'M', 'M', 'M', 'F', 'F', 'C', 'C', 'C'], pg_temp.rnd(c.id, 35)),
       maturidade = pg_temp.escolhe(ARRAY[0, 2, 2, 4, 4, 4, 6, 6, 8], pg_temp.rnd(c.id, 36)),
       nao_classificada = pg_temp.rnd(c.id, 37) < .02;

CREATE UNIQUE INDEX ON demo_carcaca (id);
ANALYZE demo_carcaca;

-- Sides: labels as the company classifies them, pH and address.
CREATE TEMP TABLE demo_lado AS
SELECT c.id, b.banda, c.empresa,
       -- Mostly 5.4 to 6.1; about 3 % dark-cutting, well above.
       round((5.40 + 0.70 * (pg_temp.rnd(c.id * 2 + b.n, 41) + pg_temp.rnd(c.id * 2 + b.n, 42)
                             + pg_temp.rnd(c.id * 2 + b.n, 43)) / 3
              + CASE WHEN pg_temp.rnd(c.id, 44) < .03 THEN 0.3 + 0.4 * pg_temp.rnd(c.id, 45) ELSE 0 END)::numeric, 2) AS ph,
       1 + floor(pg_temp.rnd(c.id * 2 + b.n, 46) * 5)::int AS acabamento,
       round((110 + 50 * pg_temp.rnd(c.id * 2 + b.n, 47))::numeric, 2) AS peso
  FROM demo_carcaca c
 CROSS JOIN (VALUES (0, 'A'), (1, 'B')) b(n, banda);

ANALYZE demo_lado;

-- Anomalies: most carcasses have none, some up to three; a holding at the
-- DIF for every carcass in the holding chamber and for every rendered one.
CREATE TEMP TABLE demo_anomalia AS
WITH quantas AS (
    SELECT c.*, pg_temp.rnd(c.id, 51) AS r FROM demo_carcaca c
), sorteada AS (
    SELECT q.id, q.empresa, q.dia, s AS vez,
           pg_temp.rnd(q.id * 4 + s, 52) AS r_ponto, pg_temp.rnd(q.id * 4 + s, 53) AS r_motivo,
           pg_temp.rnd(q.id * 4 + s, 54) AS r_resultado, pg_temp.rnd(q.id * 4 + s, 55) AS r_banda
      FROM quantas q, generate_series(1, 3) s
     WHERE s <= CASE WHEN q.r < .82 THEN 0 WHEN q.r < .95 THEN 1 WHEN q.r < .99 THEN 2 ELSE 3 END
)
SELECT s.id, s.vez, f.ponto, pg_temp.escolhe(f.motivos, s.r_motivo) AS motivo,
       CASE WHEN s.r_resultado < .55 THEN 'NE' WHEN s.r_resultado < .65 THEN 'NR' ELSE 'EX' END AS resultado,
       CASE WHEN s.empresa = 2 THEN 'AB' WHEN s.r_banda < .5 THEN 'A' ELSE 'B' END AS banda,
       s.dia + (6 + s.vez) * interval '1 hour' + floor(s.r_ponto * 3600) * interval '1 second' AS quando
  FROM sorteada s
  JOIN demo_ponto_faixa f ON s.r_ponto >= f.de AND s.r_ponto < f.ate
UNION ALL
SELECT c.id, 4, 'DIF', CASE WHEN c.graxaria THEN 6 ELSE 5 END, 'NE', b.banda, c.dia + interval '7 hours'
  FROM demo_carcaca c
 CROSS JOIN LATERAL (SELECT unnest(CASE WHEN c.empresa = 2 THEN ARRAY['AB'] ELSE ARRAY['A', 'B'] END) AS banda) b
 WHERE c.graxaria OR c.sequestro;

CREATE INDEX ON demo_anomalia (id);
ANALYZE demo_anomalia;

-- A side label is not conforming when an anomaly that declassified it was
-- recorded before the classification or at a retired point.
CREATE TEMP TABLE demo_nao_conforme AS
SELECT a.id, a.banda, min(a.vez) AS primeira
  FROM demo_anomalia a
  JOIN zelmo_pec.ponto_controle p ON p.ponto_controle = a.ponto
 WHERE a.resultado IN ('NR', 'NE') AND (p.ordem < 7 OR p.ativo = 0)
 GROUP BY a.id, a.banda;

CREATE INDEX ON demo_nao_conforme (id);
ANALYZE demo_nao_conforme;

ALTER TABLE demo_carcaca ADD resultado text, ADD motivo text;
UPDATE demo_carcaca c
   SET resultado = CASE WHEN c.graxaria THEN 'NE'
                        WHEN c.nao_classificada THEN NULL
                        WHEN NOT c.rastreado THEN 'NR'
                        WHEN x.resultado IS NOT NULL THEN x.resultado
                        WHEN c.dia_desclassificado THEN 'NR'
                        ELSE 'EX' END,
       motivo = CASE WHEN c.graxaria THEN 'TUB'
                     WHEN c.nao_classificada OR NOT c.rastreado THEN NULL
                     WHEN x.motivo IS NOT NULL THEN x.motivo
                     WHEN c.dia_desclassificado THEN 'DIA' END
  FROM demo_carcaca c2
  LEFT JOIN LATERAL (
        SELECT a.resultado, m.sigla AS motivo
          FROM demo_nao_conforme n
          JOIN demo_anomalia a ON a.id = n.id AND a.banda = n.banda AND a.vez = n.primeira
          JOIN zelmo_pec.motivo_desclassificacao m ON m.codigo = a.motivo
         WHERE n.id = c2.id
         ORDER BY n.primeira, n.banda
         LIMIT 1) x ON true
 WHERE c2.id = c.id;

-- Destinations each side conforms to: the home market always; export
-- destinations when the animal is traced, its document valid, the carcass
-- fit for export, the side's label conforming, the pH within the limit and
-- the origin property (and for the quotas the animal) eligible.
CREATE TEMP TABLE demo_conforme AS
SELECT s.id, s.banda, d.id_destino_abate AS destino, d.tipo_destino, d.prioridade
  FROM demo_lado s
  JOIN demo_carcaca c ON c.id = s.id
  JOIN zelmo_pec.destino_abate d ON d.ativo = 1
 WHERE NOT c.graxaria AND c.resultado IS NOT NULL
   AND (d.sigla = 'MI'
        OR (c.rastreado AND NOT c.dia_desclassificado AND c.resultado = 'EX'
            AND NOT EXISTS (SELECT 1 FROM demo_nao_conforme n
                             WHERE n.id = s.id AND (n.banda = s.banda OR n.banda = 'AB'))
            AND s.ph <= d.limite_ph
            AND CASE d.sigla
                    WHEN 'UE' THEN c.propriedade % 3 <> 0
                    WHEN 'HIL' THEN c.propriedade % 3 <> 0 AND c.sexo <> 'F' AND c.maturidade <= 4
                                    AND s.acabamento BETWEEN 2 AND 4
                    WHEN '481' THEN c.propriedade % 3 <> 0 AND c.maturidade <= 2
                    WHEN 'CHN' THEN c.maturidade <= 4
                    WHEN 'HAL' THEN c.destino_lote = 8
                    ELSE true END));

-- Where each side hangs: a company's carcasses fill its chilling chambers
-- in slaughter order, two sides to a carcass, 60 to a rail. Most sides B
-- have no address of their own; some hang on the next rail, a few in the
-- next chamber. Held carcasses go to the holding chamber.
CREATE TEMP TABLE demo_endereco AS
WITH ordem AS (
    SELECT c.id, c.empresa, c.indice, c.sequestro,
           row_number() OVER (PARTITION BY c.indice, c.empresa, c.sequestro ORDER BY c.linha, c.sequencia_abate) - 1 AS posicao
      FROM demo_carcaca c
), vaga AS (
    SELECT o.*, e.camaras,
           (2 * o.posicao / 480) % e.camaras + 1 AS camara,
           (2 * o.posicao % 480) / 60 + 1 AS trilho,
           pg_temp.rnd(o.id, 61) AS r
      FROM ordem o JOIN demo_empresa_camaras e ON e.empresa = o.empresa
)
SELECT v.id,
       CASE WHEN v.sequestro THEN (10000 * v.empresa + 901) * 100 + 1
            ELSE (10000 * v.empresa + v.camara) * 100 + v.trilho END AS endereco,
       CASE WHEN v.sequestro OR v.r < .85 THEN NULL
            WHEN v.r < .98 THEN (10000 * v.empresa + v.camara) * 100 + v.trilho % 8 + 1
            ELSE (10000 * v.empresa + v.camara % v.camaras + 1) * 100 + v.trilho END AS endereco_b,
       v.camara,
       CASE WHEN NOT v.sequestro AND v.r >= .98 THEN v.camara % v.camaras + 1 ELSE v.camara END AS camara_b,
       v.sequestro, v.empresa, v.indice
  FROM vaga v;

-- Destination given at the final classification (about half the sides) and
-- at the chamber (some): the lot's destination when the side conforms to it,
-- else its best destination of kind 'P'.
CREATE TEMP TABLE demo_procedencia AS
WITH melhor AS (
    SELECT DISTINCT ON (k.id, k.banda) k.id, k.banda, k.destino
      FROM demo_conforme k
      JOIN demo_carcaca c ON c.id = k.id
     WHERE k.tipo_destino = 'P'
     ORDER BY k.id, k.banda, k.destino = c.destino_lote DESC, k.prioridade
)
SELECT s.id, s.banda,
       CASE WHEN pg_temp.rnd(s.id, 71) < .5 THEN m.destino END AS classfinal,
       CASE WHEN pg_temp.rnd(s.id, 72) < .15 THEN m.destino END AS camara
  FROM demo_lado s
  LEFT JOIN melhor m ON m.id = s.id AND m.banda = s.banda;

CREATE UNIQUE INDEX ON demo_procedencia (id, banda);
CREATE UNIQUE INDEX ON demo_endereco (id);
ANALYZE demo_procedencia;
ANALYZE demo_endereco;
ANALYZE demo_conforme;

------------------------------------------------------------------------------
-- Into the suite's tables.
------------------------------------------------------------------------------
INSERT INTO zelmo_pec.dia (id_dia, numero_dia, desclassificado, data_emissao)
SELECT 300000 + c.id, 41000000 + floor(pg_temp.rnd(c.id, 81) * 8999999)::bigint,
       CASE WHEN c.dia_desclassificado THEN 1 ELSE 0 END, c.dia - interval '120 days'
  FROM demo_carcaca c
 WHERE c.tem_dia;

INSERT INTO zelmo_pec.tipificacao_gado
    (id_tipificacao_gado, sexo, maturidade, acabamento, peso, graxaria, motivo_desclassificacao)
SELECT 2 * s.id + CASE s.banda WHEN 'A' THEN 0 ELSE 1 END, c.sexo, c.maturidade, s.acabamento, s.peso,
       CASE WHEN c.graxaria THEN 1 ELSE 0 END, CASE WHEN c.graxaria THEN 'GRAX' END
  FROM demo_lado s
  JOIN demo_carcaca c ON c.id = s.id
 WHERE NOT c.sem_tipificacao AND NOT (s.banda = 'B' AND c.sem_tipificacao_b);

-- Ear tags: SISBOV numbers, 105 (Brazil), the state's code, a serial and a
-- check digit.
INSERT INTO zelmo_pec.registro_abate
    (id_registro_abate, id_lote_abate, codigo_empresa, data_abate, sequencia_abate, numero_brinco, id_dia,
     id_tipificacao, id_tipificacao_b, id_endereco_almoxarifado, id_endereco_almoxarifado_b,
     procedencia_camara, procedencia_camara_b, procedencia_classfinal, procedencia_classfinal_b,
     resultado_classificacao, motivo_desclassificacao)
SELECT c.id, c.id_lote, c.empresa, c.dia, c.sequencia_abate,
       CASE WHEN c.rastreado
            THEN 105000000000000 + pg_temp.escolhe(ARRAY[50, 50, 50, 51, 52, 17, 35], pg_temp.rnd(c.id, 82)) * 10000000000
                 + floor(pg_temp.rnd(c.id, 83) * 999999999)::bigint * 10 + c.id % 10 END,
       CASE WHEN c.tem_dia THEN 300000 + c.id END,
       CASE WHEN NOT c.sem_tipificacao THEN 2 * c.id END,
       CASE WHEN NOT (c.sem_tipificacao OR c.sem_tipificacao_b) THEN 2 * c.id + 1 END,
       e.endereco, e.endereco_b,
       pa.camara, pb.camara, pa.classfinal, pb.classfinal,
       c.resultado, c.motivo
  FROM demo_carcaca c
  JOIN demo_endereco e ON e.id = c.id
  JOIN demo_procedencia pa ON pa.id = c.id AND pa.banda = 'A'
  JOIN demo_procedencia pb ON pb.id = c.id AND pb.banda = 'B'
 ORDER BY c.id;

INSERT INTO zelmo_pec.historico_anomalia
    (id_historico_anomalia, id_registro_abate, ponto_controle, codigo_motivo, resultado_classificacao, banda, data_registro)
SELECT 400000 + row_number() OVER (ORDER BY a.id, a.vez, a.banda), a.id, a.ponto, a.motivo, a.resultado, a.banda, a.quando
  FROM demo_anomalia a;

INSERT INTO zelmo_pec.registro_abate_destino (id_registro_abate, banda, id_destino_abate)
SELECT k.id, k.banda, k.destino FROM demo_conforme k;

------------------------------------------------------------------------------
-- Chamber openings: one for every chamber a day filled, closed in the
-- evening. On the main day one chamber was re-opened (two records) and the
-- last one of the first company is still being loaded; the holding chamber
-- has no opening record. Every fourth chamber matures its load.
------------------------------------------------------------------------------
INSERT INTO zelmo_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_camara, data_abate, data_abertura, data_fechamento_camara, maturacao)
WITH usada AS (
    SELECT DISTINCT e.indice, e.empresa, x.camara, v.dia
      FROM demo_endereco e
     CROSS JOIN LATERAL (VALUES (e.camara), (e.camara_b)) x(camara)
      JOIN (SELECT DISTINCT indice, dia FROM demo_volume) v ON v.indice = e.indice
     WHERE NOT e.sequestro
), abertura AS (
    SELECT u.*, 1 AS vez, max(u.camara) OVER (PARTITION BY u.indice, u.empresa) AS ultima FROM usada u
    UNION ALL
    SELECT u.*, 2, NULL FROM usada u WHERE u.indice = 0 AND u.camara = 3
)
SELECT 600000 + row_number() OVER (ORDER BY a.indice, a.empresa, a.camara, a.vez),
       10000 * a.empresa + a.camara, a.dia,
       a.dia + interval '6 hours' + a.camara * interval '25 minutes' + (a.vez - 1) * interval '5 hours',
       CASE WHEN a.indice = 0 AND a.empresa = 1 AND a.camara = a.ultima THEN NULL
            WHEN a.vez = 1 AND a.indice = 0 AND a.camara = 3 THEN a.dia + interval '11 hours'
            ELSE a.dia + interval '16 hours' + a.camara * interval '20 minutes' END,
       CASE WHEN a.camara % 4 = 0 THEN 1 ELSE 0 END
  FROM abertura a;

ANALYZE;
