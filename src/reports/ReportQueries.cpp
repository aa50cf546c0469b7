#include "ReportQueries.h"

namespace r08::report_sql {

namespace {

// What differs between the branch of side A (or of the whole carcass) and the
// branch of side B.
struct Side {
    QString label;        // 'A' / 'AB' by the company switch, or 'B'
    QString typing;       // the typing key of the side
    QString address;      // the side's address (side B falls back to side A's)
    QString destination;  // chamber's, else final classification's, else the lot's
    QString classFinal;   // final classification's, else the lot's
    bool onlyPerSide;     // the branch exists only for plants that classify sides
};

const Side kSideA{
    QStringLiteral("DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')"),
    QStringLiteral("R.ID_TIPIFICACAO"),
    QStringLiteral("R.ID_ENDERECO_ALMOXARIFADO"),
    QStringLiteral("NVL(R.PROCEDENCIA_CAMARA,NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))"),
    QStringLiteral("NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE)"),
    false,
};

const Side kSideB{
    QStringLiteral("'B'"),
    QStringLiteral("R.ID_TIPIFICACAO_B"),
    QStringLiteral("nvl(R.ID_ENDERECO_ALMOXARIFADO_B,  R.ID_ENDERECO_ALMOXARIFADO)"),
    QStringLiteral("NVL(R.PROCEDENCIA_CAMARA_B, NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE))"),
    QStringLiteral("NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE)"),
    true,
};

// Conditions are written "left<padding> = right" with the '=' in column 28
// when the left side is short enough, as the suite writes them.
QString cond(const QString& left, const QString& right)
{
    return left.leftJustified(26) + QStringLiteral(" = ") + right;
}

QString status(const Side& side)
{
    return QStringLiteral("SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,"
                          "ZELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,%1)),1,100)")
        .arg(side.label);
}

QString anomalias(const Side& side)
{
    return QStringLiteral("SUBSTR(ZELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL("
                          "R.ID_REGISTRO_ABATE, 'CAM', 0, 0, %1),0,40)")
        .arg(side.label);
}

// A side is not conforming when an anomaly that declassified it was recorded
// for its label at a control point of order below 7 or missing from the view.
QString conformity(const Side& side, bool conforming)
{
    return QStringLiteral(
               "           AND %1 (SELECT 1\n"
               "                     FROM ZELMO_PEC.HISTORICO_ANOMALIA hh,\n"
               "                          ZELMO_PEC.V_DESCRICAO_PONTO_CONTROLE vp\n"
               "                    WHERE hh.id_registro_abate = r.id_registro_abate\n"
               "                      AND hh.resultado_classificacao in ('NR','NE')\n"
               "                      AND hh.banda = %2\n"
               "                      AND hh.ponto_controle = vp.PONTO_CONTROLE(+)\n"
               "                      AND nvl(vp.ORDEM,0) < 7)\n")
        .arg(conforming ? QStringLiteral("NOT EXISTS") : QStringLiteral("EXISTS"), side.label);
}

// The staged-destination and staged-lot conditions, with the switch
// parameters spelled as the query spells them.
QString stagedFilters(const QString& procedencia, const QString& lote)
{
    return QStringLiteral(
               "           AND (((:%1 = 1) AND\n"
               "                 (DA.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 3))) OR\n"
               "                (:%1 = 0))\n"
               "           AND (((:%2 = 1) AND\n"
               "                 (L.SEQUENCIA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4))) OR\n"
               "                (:%2 = 0))\n")
        .arg(procedencia, lote);
}

// The carcass chain of the per-chamber and summary queries, tied to the
// company by the carcass, with the side's typing and the parameters
// switch.
QString carcassChain(const Side& side, const QString& linha, const QString& data)
{
    QString text = QStringLiteral("         WHERE ") + cond(QStringLiteral("PR.CODIGO_EMPRESA(+)"), QStringLiteral("OC.CODIGO_EMPRESA")) + u'\n';
    if (side.onlyPerSide)
        text += QStringLiteral("           AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1\n");
    for (const auto& [left, right] : {
             std::pair{side.typing, QStringLiteral("T.ID_TIPIFICACAO_GADO")},
             std::pair{QStringLiteral("L.ID_LOTE_ABATE"), QStringLiteral("R.ID_LOTE_ABATE")},
             std::pair{QStringLiteral("OC.ID_ORDEM_COMPRA_GADO"), QStringLiteral("L.ID_ORDEM_COMPRA_GADO")},
             std::pair{QStringLiteral("OC.ID_LINHA_PRODUCAO"), QStringLiteral("LP.ID_LINHA_PRODUCAO")},
             std::pair{QStringLiteral("R.CODIGO_EMPRESA"), QStringLiteral("LP.CODIGO_EMPRESA")},
             std::pair{QStringLiteral("LP.ID_LINHA_PRODUCAO"), u':' + linha},
             std::pair{QStringLiteral("R.DATA_ABATE"), u':' + data},
         })
        text += QStringLiteral("           AND ") + cond(left, right) + u'\n';
    return text;
}

// ---------------------------------------------------------------------------
// Q_Relatorio
// ---------------------------------------------------------------------------

QString relatorioBranch(const Side& side)
{
    return QStringLiteral(
               "        SELECT 'Serviço de Inspeção Federal - ' ||\n"
               "               CASE\n"
               "                 WHEN (NOT (LP.SIF IS NULL)) AND (NOT (LP.LOCAL_PRODUCAO IS NULL)) THEN\n"
               "                   LP.SIF||' - '||LP.LOCAL_PRODUCAO\n"
               "                 ELSE\n"
               "                   (EMP.SIF||' - '|| NVL(LP.LOCAL_PRODUCAO,(EMP.CIDADE || '-' || EMP.UF)))\n"
               "               END SIF,\n"
               "               TO_CHAR(LP.ID_LINHA_PRODUCAO) || ' - ' || LP.DESCRICAO DESCRICAO_LINHA,\n"
               "               ZELMO_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:ID_LINHA_PRODUCAO, :DATA_ABATE) TOTAL_ABATIDO,\n"
               "               L.DATA DATA_ABATE,\n"
               "               LP.ID_LINHA_PRODUCAO,\n"
               "               H.DATA_FECHAMENTO_CAMARA,\n"
               "               NVL(H.DATA_FECHAMENTO_CAMARA,SYSDATE) DATA,\n"
               "               C.ID_CAMARA,\n"
               "               C.NUMERO_CAMARA,\n"
               "               C.NUMERO_CAMARA||' - '||C.DESCRICAO CAMARA,\n"
               "               DECODE(H.MATURACAO,1,'MATURAÇÃO','SEM MATURAÇÃO') DESC_MATURACAO,\n"
               "               TRIM(USER) USUARIO,\n"
               "               NVL(SUBSTR((SELECT TO_CHAR(WM_CONCAT(NUMERO)) FROM ZELMO.CLAUSULA_IN C WHERE C.CHAVE = 1), 1, 160), '<Todas>') DescricaofiltroCamara\n"
               "          FROM ZELMO_FIS.EMPRESA EMP,\n"
               "               ZELMO_PCP.LINHA_PRODUCAO LP,\n"
               "               ZELMO_PEC.ORDEM_COMPRA_GADO OC,\n"
               "               ZELMO_PEC.LOTE_ABATE L,\n"
               "               ZELMO_PEC.DESTINO_ABATE DA,\n"
               "               ZELMO_PEC.REGISTRO_ABATE R,\n"
               "               ZELMO_MAT.ENDERECO_ALMOXARIFADO E,\n"
               "               ZELMO_MAT.CAMARA C,\n"
               "               (SELECT HH.DATA_FECHAMENTO_CAMARA,\n"
               "                       HH.MATURACAO,\n"
               "                       HH.ID_HISTORICO_ABERTURA_CAMARA,\n"
               "                       HH.ID_CAMARA\n"
               "                  FROM ZELMO_PEC.HISTORICO_ABERTURA_CAMARA HH\n"
               "                 WHERE HH.DATA_ABATE = :DATA_ABATE) H\n"
               "         WHERE %1\n"
               "           AND %2\n"
               "           AND %3\n"
               "           AND %4\n"
               "           AND %5\n"
               "           AND %6\n"
               "           AND %7\n"
               "           AND %8\n"
               "           AND %9\n")
               .arg(cond(QStringLiteral("EMP.CODIGO_EMPRESA"), QStringLiteral("LP.CODIGO_EMPRESA")),
                    cond(QStringLiteral("OC.CODIGO_EMPRESA"), QStringLiteral("LP.CODIGO_EMPRESA")),
                    cond(QStringLiteral("L.ID_LOTE_ABATE"), QStringLiteral("R.ID_LOTE_ABATE")),
                    cond(QStringLiteral("OC.ID_ORDEM_COMPRA_GADO"), QStringLiteral("L.ID_ORDEM_COMPRA_GADO")),
                    cond(QStringLiteral("OC.ID_LINHA_PRODUCAO"), QStringLiteral("LP.ID_LINHA_PRODUCAO")),
                    cond(QStringLiteral("LP.ID_LINHA_PRODUCAO"), QStringLiteral(":ID_LINHA_PRODUCAO")),
                    cond(QStringLiteral("R.DATA_ABATE"), QStringLiteral(":DATA_ABATE")),
                    cond(QStringLiteral("DA.ID_DESTINO_ABATE"), side.destination),
                    cond(side.address, QStringLiteral("E.ID_ENDERECO_ALMOXARIFADO")))
        + QStringLiteral(
               "           AND %1\n"
               "           AND %2\n"
               "           AND C.ATIVO = 1\n"
               "           AND C.TIPO_CAMARA = 'C'\n"
               "           AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN C WHERE C.CHAVE = 1\n"
               "                                   UNION ALL\n"
               "                                   SELECT C2.CODIGO_CAMARA FROM ZELMO_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM ZELMO.CLAUSULA_IN C WHERE C.CHAVE = 1))\n")
              .arg(cond(QStringLiteral("E.ID_CAMARA"), QStringLiteral("C.ID_CAMARA")),
                   cond(QStringLiteral("C.ID_CAMARA"), QStringLiteral("H.ID_CAMARA(+)")))
        + stagedFilters(QStringLiteral("FILTRARPROCEDENCIA"), QStringLiteral("FILTRARLOTE"));
}

// ---------------------------------------------------------------------------
// Q_Classificado and Q_Lotes
// ---------------------------------------------------------------------------

const QString kChamberDetailSources = QStringLiteral(
    "          FROM ZELMO_PCP.LINHA_PRODUCAO LP,\n"
    "               ZELMO_PEC.DIA D,\n"
    "               ZELMO_PEC.REGISTRO_ABATE R,\n"
    "               ZELMO_PEC.TIPIFICACAO_GADO T,\n"
    "               ZELMO_PEC.LOTE_ABATE L,\n"
    "               ZELMO_PEC.ORDEM_COMPRA_GADO OC,\n"
    "               ZELMO_MAT.ENDERECO_ALMOXARIFADO E,\n"
    "               ZELMO_PEC.DESTINO_ABATE DA,\n"
    "               ZELMO_PEC.MOTIVO_DESCLASSIFICACAO M,\n"
    "               ZELMO_PEC.PARAMETROS PR\n");

// Day, reason, the side's address in the chamber and its destination.
QString chamberDetailJoins(const Side& side, const QString& destination)
{
    QString text;
    for (const auto& [left, right] : {
             std::pair{QStringLiteral("D.ID_DIA(+)"), QStringLiteral("R.ID_DIA")},
             std::pair{QStringLiteral("R.MOTIVO_DESCLASSIFICACAO"), QStringLiteral("M.SIGLA(+)")},
             std::pair{side.address, QStringLiteral("E.ID_ENDERECO_ALMOXARIFADO")},
             std::pair{QStringLiteral("E.ID_CAMARA"), QStringLiteral(":ID_CAMARA")},
             std::pair{QStringLiteral("DA.ID_DESTINO_ABATE"), destination},
         })
        text += QStringLiteral("           AND ") + cond(left, right) + u'\n';
    return text;
}

QString classificadoBranch(const Side& side, bool conforming)
{
    return QStringLiteral(
               "        SELECT %1 BANDA,\n"
               "               %2 TIPO,\n"
               "               R.SEQUENCIA_ABATE,\n"
               "               L.SEQUENCIA SEQ_LOTE,\n"
               "               NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA,\n"
               "               D.DESCLASSIFICADO,\n"
               "               DA.SIGLA CLASSIFICACAO,\n"
               "               %3 STATUS,\n"
               "               %4 ANOMALIAS,\n"
               "               DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO,\n"
               "               TRIM(USER) USUARIO,\n"
               "               DA.ID_DESTINO_ABATE,\n"
               "               T.GRAXARIA\n")
               .arg(side.label,
                    conforming ? QStringLiteral("'Carcaças Conforme'") : QStringLiteral("'Carcaças não Conforme'"),
                    status(side), anomalias(side))
        + kChamberDetailSources
        + carcassChain(side, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DATA_ABATE"))
        + chamberDetailJoins(side, side.destination)
        + conformity(side, conforming)
        + stagedFilters(QStringLiteral("filtrarProcedencia"), QStringLiteral("FILTRARLOTE"));
}

// Q_Lotes splits the sides by the carcass's own classification result and
// reads the destination without the chamber's.
QString lotesBranch(const Side& side, bool exported)
{
    return QStringLiteral("        SELECT L.SEQUENCIA SEQ_LOTE\n")
        + kChamberDetailSources
        + carcassChain(side, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DATA_ABATE"))
        + chamberDetailJoins(side, side.classFinal)
        + (exported ? QStringLiteral("           AND r.resultado_classificacao  = 'EX'\n")
                    : QStringLiteral("           AND r.resultado_classificacao  <> 'EX'\n"))
        + stagedFilters(QStringLiteral("filtrarProcedencia"), QStringLiteral("FILTRARLOTE"));
}

// ---------------------------------------------------------------------------
// Q_Resumo
// ---------------------------------------------------------------------------

QString resumoBranch(const Side& side, bool conforming)
{
    QString text = QStringLiteral(
                       "        SELECT C.NUMERO_CAMARA ||' - '||C.descricao camara,\n"
                       "               DA.SIGLA classificacao_rastreabilidade,\n"
                       "               %1 classificados,\n"
                       "               %2 desclassificados,\n"
                       "               %3 STATUS,\n"
                       "               %4 ANOMALIAS\n"
                       "          FROM ZELMO_PCP.LINHA_PRODUCAO LP,\n"
                       "               ZELMO_PEC.REGISTRO_ABATE R,\n"
                       "               ZELMO_PEC.TIPIFICACAO_GADO T,\n"
                       "               ZELMO_PEC.LOTE_ABATE L,\n"
                       "               ZELMO_PEC.DESTINO_ABATE DA,\n"
                       "               ZELMO_PEC.ORDEM_COMPRA_GADO OC,\n"
                       "               ZELMO_MAT.CAMARA C,\n"
                       "               ZELMO_MAT.ENDERECO_ALMOXARIFADO E,\n"
                       "               ZELMO_PEC.PARAMETROS PR%5\n")
                       .arg(conforming ? QStringLiteral("1") : QStringLiteral("0"),
                            conforming ? QStringLiteral("0") : QStringLiteral("1"),
                            status(side), anomalias(side),
                            conforming ? QStringLiteral(",\n               ZELMO_PEC.DIA D") : QString());
    text += carcassChain(side, QStringLiteral("id_linha_producao"), QStringLiteral("data_abate"));
    if (conforming)
        text += QStringLiteral("           AND ") + cond(QStringLiteral("D.ID_DIA(+)"), QStringLiteral("R.ID_DIA")) + u'\n';
    text += QStringLiteral("           AND ") + cond(QStringLiteral("C.ID_CAMARA"), QStringLiteral("E.ID_CAMARA")) + u'\n'
        + QStringLiteral("           ") + kChamberPlaceholder + u'\n'
        + QStringLiteral("           AND C.ATIVO = 1\n"
                         "           AND C.TIPO_CAMARA = 'C'\n")
        + QStringLiteral("           AND ") + cond(side.address, QStringLiteral("E.ID_ENDERECO_ALMOXARIFADO")) + u'\n'
        + QStringLiteral("           AND ") + cond(QStringLiteral("DA.ID_DESTINO_ABATE"), side.destination) + u'\n'
        + conformity(side, conforming)
        + stagedFilters(QStringLiteral("filtrarProcedencia"), QStringLiteral("FILTRARLOTE"));
    return text;
}

// The four branches, side A's conforming and not conforming, then side B's,
// with a comment before the first branch of each side.
template <typename Branch>
QString fourBranches(const QString& commentA, const QString& commentB, Branch branch)
{
    return QStringLiteral("        ") + commentA + u'\n' + branch(kSideA, true)
        + QStringLiteral("        UNION ALL\n") + branch(kSideA, false)
        + QStringLiteral("        UNION ALL\n")
        + QStringLiteral("        ") + commentB + u'\n' + branch(kSideB, true)
        + QStringLiteral("        UNION ALL\n") + branch(kSideB, false);
}

} // namespace

QString relatorio()
{
    // The outer query groups by every column of the branches.
    const QStringList columns{"t.sif", "t.descricao_linha", "t.total_abatido", "t.data_abate",
                              "t.id_linha_producao", "t.data_fechamento_camara", "t.data", "t.id_camara",
                              "t.numero_camara", "t.camara", "t.desc_maturacao", "t.usuario",
                              "t.DescricaofiltroCamara"};
    return QStringLiteral("SELECT /*PRG# 8425*/\n       ") + columns.join(QStringLiteral(",\n       "))
        + QStringLiteral(",\n       count(*)  total_camara\n  FROM (\n")
        + relatorioBranch(kSideA) + QStringLiteral("        UNION ALL\n") + relatorioBranch(kSideB)
        + QStringLiteral("       ) t\n GROUP BY ") + columns.join(QStringLiteral(",\n          "))
        + QStringLiteral("\n ORDER BY NUMERO_CAMARA,DATA\n");
}

QString classificado()
{
    return QStringLiteral(
               "SELECT /*PRG# 8425*/\n"
               "       T.*,\n"
               "       count(1) over() TOTAL_CAMARA\n"
               "  FROM (\n")
        + fourBranches(QStringLiteral("/*RASTREADOS BANDA A*/"), QStringLiteral("/*RASTREADOS BANDA B*/"),
                       classificadoBranch)
        + QStringLiteral(
               "       ) T\n"
               " ORDER BY T.SEQ_LOTE, T.SEQUENCIA_ABATE, T.BANDA\n");
}

QString lotes()
{
    return QStringLiteral(
               "SELECT distinct seq_lote lote /*PRG# 8425*/\n"
               "  FROM (\n")
        + fourBranches(QStringLiteral("/*RASTREADOS BANDA A*/"), QStringLiteral("/*RASTREADOS BANDA B*/"),
                       lotesBranch)
        + QStringLiteral(
               "       ) T\n"
               " ORDER BY T.SEQ_LOTE\n");
}

QString resumo()
{
    return QStringLiteral(
               "SELECT /*PRG# 8425*/\n"
               "       camara,\n"
               "       classificacao_rastreabilidade,\n"
               "       status,\n"
               "       anomalias,\n"
               "       sum(classificados) classificados,\n"
               "       sum(desclassificados) desclassificados,\n"
               "       sum(classificados) + sum(desclassificados) total_camara\n"
               "  FROM (\n")
        + fourBranches(QStringLiteral("/*BANDA A*/"), QStringLiteral("/*BANDA B*/"), resumoBranch)
        + QStringLiteral(
               "       )\n"
               " GROUP BY camara,classificacao_rastreabilidade, status, anomalias\n"
               " ORDER BY camara,classificacao_rastreabilidade\n");
}

QString legenda()
{
    return QStringLiteral(
        "SELECT DISTINCT TMP.* /*PRG# 8425*/\n"
        "  FROM (SELECT A.SIGLA CLASSIFICACAO_RASTREABILIDADE,\n"
        "               A.SIGLA || ' - ' || A.DESCRICAO DESCRICAO,\n"
        "               '<= ' || A.LIMITE_PH PH,\n"
        "               A.LIMITE_PH\n"
        "          FROM ZELMO_PEC.DESTINO_ABATE A\n"
        "         WHERE A.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE  CHAVE = 5)\n"
        "           AND A.TIPO_DESTINO = 'P'\n"
        "         ORDER BY A.PRIORIDADE) TMP\n");
}

QString legendaAnomallias()
{
    return QStringLiteral(
        "SELECT /*PRG# 8425*/\n"
        "       M.CODIGO,\n"
        "       M.CODIGO||' - '||M.DESCRICAO DESCRICAO\n"
        "  FROM ZELMO_PEC.MOTIVO_DESCLASSIFICACAO M\n"
        " WHERE M.CODIGO IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 6)\n"
        " ORDER BY M.CODIGO\n");
}

QString conformePara()
{
    return QStringLiteral(
        "SELECT  TMP.* /*PRG# 8425*/\n"
        "  FROM (SELECT DISTINCT A.SIGLA CLASSIFICACAO_RASTREABILIDADE,\n"
        "               A.SIGLA || ' - ' || A.DESCRICAO DESCRICAO\n"
        "          FROM ZELMO_PEC.DESTINO_ABATE A\n"
        "         WHERE A.SIGLA IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE  CHAVE = 7)\n"
        "        UNION ALL\n"
        "        SELECT 'GRAX' CLASSIFICACAO_RASTREABILIDADE,\n"
        "               'GRAX' || ' - ' || 'GRAXARIA' DESCRICAO\n"
        "          FROM DUAL\n"
        "         WHERE 'GRAX' IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE  CHAVE = 7)) TMP\n");
}

QString linhaProducao()
{
    return QStringLiteral(
        "select /*PRG#8425*/ *\n"
        "  from (select l.id_linha_producao,\n"
        "               l.codigo_empresa,\n"
        "               l.descricao descricao,\n"
        "               decode(l.codigo_empresa, ZELMO.PKG_ZELMO.Get_Empresa, 1, 2) campo_ordem\n"
        "          from zelmo_pcp.linha_producao l,\n"
        "               zelmo_fis.empresa e\n"
        "         where l.codigo_empresa = e.codigo_empresa\n"
        "           AND l.Ativa=1\n"
        "           AND ZELMO.PERMISSAO_EMPRESA( e.codigo_empresa) = 1\n"
        "           AND l.tipo_processo = 'M'\n"
        "       )order by campo_ordem, descricao\n");
}

QString parametrosEmpresa()
{
    return QStringLiteral(
        "select data_emissao_relatorio, utiliza_desclassificacao_banda\n"
        "  from zelmo_pec.parametros\n"
        "  where codigo_empresa = :codigo_empresa\n");
}

QString parametrosDataEmissao()
{
    return QStringLiteral(
        "select data_emissao_relatorio\n"
        "  from zelmo_pec.parametros\n"
        "  where codigo_empresa = :codigo_empresa\n");
}

QString chamberCondition(const std::vector<int>& camaras)
{
    if (camaras.empty())
        return {};
    QStringList codes;
    for (const int codigo : camaras)
        codes << QString::number(codigo);
    return QStringLiteral(" AND C.CODIGO_CAMARA IN ( ") + codes.join(u',') + QStringLiteral(" ) ");
}

namespace {

struct Named {
    const char* name;
    QString (*text)();
};

const Named kQueries[] = {
    {"Q_Relatorio", relatorio},
    {"Q_Classificado", classificado},
    {"Q_Lotes", lotes},
    {"Q_Resumo", resumo},
    {"Q_Legenda", legenda},
    {"Q_LegendaAnomallias", legendaAnomallias},
    {"Q_ConformePara", conformePara},
    {"Q_LinhaProducao", linhaProducao},
    {"Q_Parametros", parametrosEmpresa},
};

} // namespace

QStringList names()
{
    QStringList list;
    for (const Named& q : kQueries)
        list.append(QString::fromLatin1(q.name));
    return list;
}

std::optional<QString> byName(const QString& name)
{
    for (const Named& q : kQueries)
        if (name.compare(QLatin1String(q.name), Qt::CaseInsensitive) == 0)
            return q.text();
    return std::nullopt;
}

} // namespace r08::report_sql
