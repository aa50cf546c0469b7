#include "PickListQueries.h"

#include "Error.h"
#include "Field.h"
#include "FormatSettings.h"
#include "SearchCondition.h"

#include <cmath>

namespace r08::pick_list_sql {

namespace {

// The company code as a number of the text; anything else (NaN, an
// infinity) would not read as one.
QString companyNumber(double codigoEmpresa)
{
    if (!std::isfinite(codigoEmpresa))
        throw Error(QStringLiteral("Código de empresa inválido para a pesquisa"));
    return value::doubleToText(codigoEmpresa);
}

} // namespace


QString destinos()
{
    return QStringLiteral(
        "select 0 SEL       ,d.sigla \"Destino\"       ,d.descricao \"Descrição\"       ,d.ativo    "
        "from zelmo_pec.destino_abate d  where d.tipo_destino = 'P'    "
        "and not exists (select 1 from zelmo.clausula_in c where c.chave = 3 and c.caracter = d.sigla)  "
        "order by prioridade ");
}

QString camaras(double codigoEmpresa, const QDate& dataAbate)
{
    return QStringLiteral(
               "SELECT 0 SEL,        C.CODIGO_CAMARA \"Código\",        C.DESCRICAO \"Descrição\" ,        "
               "C.ATIVO     FROM ZELMO_MAT.CAMARA C  WHERE C.TIPO_CAMARA = 'C'   "
               "AND C.CODIGO_CAMARA NOT IN (SELECT NUMERO FROM ZELMO.CLAUSULA_IN C WHERE C.CHAVE = 1)    "
               "AND EXISTS (SELECT 1                   FROM ZELMO_MAT.ENDERECO_ALMOXARIFADO E                      "
               ",ZELMO_MAT.ALMOXARIFADO A                 WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
               "                   AND A.CODIGO_EMPRESA = ")
        + companyNumber(codigoEmpresa)
        + QStringLiteral("                  AND E.ID_CAMARA = C.ID_CAMARA) "
                         "  AND EXISTS (SELECT 1  "
                         "                FROM ZELMO_PEC.HISTORICO_ABERTURA_CAMARA H "
                         "               WHERE H.ID_CAMARA   =  C.ID_CAMARA  "
                         "                 AND H.DATA_ABATE  =  ")
        + search::stringLiteral(dataAbate.isValid() ? FormatSettings::formatDate(dataAbate) : QString())
        + QStringLiteral(")") + QStringLiteral(" ORDER BY C.CODIGO_CAMARA ASC   ");
}

QString lotes(double codigoEmpresa, const QString& dataAbateTexto)
{
    return QStringLiteral(
               "select 0 SEL       ,l.sequencia \"Sequência\"      "
               ",'( '||l.sequencia||' )'||zelmo_pec.pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate)"
               "||' - '||zelmo_pec.pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate) \"Propriedade Rural\"  "
               "from zelmo_pec.lote_abate l       ,zelmo_pec.ordem_compra_gado o  "
               "where l.id_ordem_compra_gado = o.id_ordem_compra_gado    and o.codigo_empresa = ")
        + companyNumber(codigoEmpresa)
        + QStringLiteral("   and l.data =  ") + search::stringLiteral(dataAbateTexto)
        + QStringLiteral("   and not exists (select 1 from zelmo.clausula_in c where c.chave = 4 and c.numero = l.sequencia) ")
        + QStringLiteral(" order by l.sequencia ");
}

} // namespace r08::pick_list_sql
