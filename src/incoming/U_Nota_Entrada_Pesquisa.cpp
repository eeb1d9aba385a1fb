/*
 * Turns one typed search into a piece of WHERE clause and the value bound to it. A column function
 * gives the SQL text of a field for one of three lists, and monta joins that text with the
 * operator and the content. The field index ties it together: captions, column functions and the
 * tests in monta must agree on the order of Campo. The condition and the value of a Criterio
 * belong together, since the condition names the bind that the value fills.
 */
#include "incoming/U_Nota_Entrada_Pesquisa.h"

#include "db/DatabaseError.h"

#include <QStringList>

QString SomenteDigitos(const QString &texto)
{
    QString out;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

namespace pesquisa_nota_entrada {

QStringList campos()
{
    return {QStringLiteral("Documento"), QStringLiteral("Chave de Acesso"), QStringLiteral("Código Emitente"), QStringLiteral("CPF/CNPJ Emitente"),
            QStringLiteral("Nome Emitente")};
}

QStringList operadores()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
            QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

// A null F.CGC, as when no supplier joins, makes code, tax number and name come from the client,
// so the three fields switch together.
QString colunaNotas(int campo)
{
    switch (campo) {
    case Documento: return QStringLiteral("N.NOTA_ENTRADA");
    case ChaveAcesso: return QStringLiteral("N.CHAVE_ACESSO_NFE");
    case CodigoEmitente: return QStringLiteral("CASE WHEN F.CGC IS NULL THEN N.CODIGO_CLIENTE ELSE N.CODIGO_FORNECEDOR END");
    case CpfCnpjEmitente: return QStringLiteral("NOVRA.SO_NUMERO(NVL(F.CGC, CL.CGC))");
    case NomeEmitente: return QStringLiteral("CASE WHEN F.CGC IS NULL THEN CL.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END");
    default: return QString();
    }
}

QString colunaImportaXML(int campo)
{
    switch (campo) {
    case Documento: return QStringLiteral("MDE.NNF");
    case ChaveAcesso: return QStringLiteral("MDE.CHAVE");
    // MIN keeps each subselect to one row when several records share a tax number. The client code
    // serves only when no supplier code is found.
    case CodigoEmitente:
        return QStringLiteral("NVL((SELECT MIN(FX.CODIGO_FORNECEDOR) FROM NOVRA_MAT.FORNECEDOR FX WHERE NOVRA.SO_NUMERO(FX.CGC) = MDE.CNPJ_EMITENTE),\n"
                              "    (SELECT MIN(CX.CODIGO_CLIENTE) FROM NOVRA_FIN.CLIENTE CX WHERE NOVRA.SO_NUMERO(CX.CGC) = MDE.CNPJ_EMITENTE))");
    case CpfCnpjEmitente: return QStringLiteral("MDE.CNPJ_EMITENTE");
    case NomeEmitente: return QStringLiteral("MDE.NOME_EMITENTE");
    default: return QString();
    }
}

QString colunaMultiCTe(int campo)
{
    switch (campo) {
    case Documento: return QStringLiteral("N.NOTA_ENTRADA");
    case ChaveAcesso: return QStringLiteral("I.CTE_CHAVE_ACESSO");
    case CpfCnpjEmitente: return QStringLiteral("NOVRA.SO_NUMERO(CL.CGC)");
    // Issuer code and name come from colunaNotas, so their texts read the aliases F and CL as well
    // as N.
    default: return colunaNotas(campo);
    }
}

Criterio monta(int campo, const QString &operador, const QString &conteudo, const QString &coluna)
{
    Criterio c;
    const QString texto = conteudo.trimmed();
    // Blank content returns before the operator is checked: the result is valid, has no condition
    // and leaves the list unfiltered.
    if (texto.isEmpty())
        return c;
    if (!operadores().contains(operador))
        throw Exception(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    const bool numerico = campo == Documento || campo == CodigoEmitente;
    double numero = 0;
    if (numerico) {
        bool ok = false;
        numero = texto.toDouble(&ok);
        if (!ok) {
            c.valido = false;
            c.mensagem = QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"%1\".").arg(campos().value(campo));
            return c;
        }
    }
    const QString valor = campo == ChaveAcesso || campo == CpfCnpjEmitente ? SomenteDigitos(texto) : texto;
    if (operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") || operador == QLatin1String("Finalizado")) {
        // For the content 123, Contendo binds %123%, Iniciado 123% and Finalizado %123.
        const QString antes = operador == QLatin1String("Iniciado") ? QString() : QStringLiteral("%");
        const QString depois = operador == QLatin1String("Finalizado") ? QString() : QStringLiteral("%");
        c.condicao = QStringLiteral(" AND %1 LIKE :PESQUISA").arg(numerico ? QStringLiteral("TO_CHAR(%1)").arg(coluna) : coluna);
        c.valor = antes + valor + depois;
        return c;
    }
    c.condicao = QStringLiteral(" AND %1 %2 :PESQUISA").arg(coluna, operador);
    // Bound as a number, 9 stays below 10; compared as text it would come after it.
    c.valor = numerico ? QVariant(numero) : QVariant(valor);
    return c;
}

}  // namespace pesquisa_nota_entrada
