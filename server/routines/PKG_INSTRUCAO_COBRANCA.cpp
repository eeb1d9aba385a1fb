// NOVRA_FIN.PKG_INSTRUCAO_COBRANCA:
//   PERMISSAO_USUARIO (instruction code): 1 when the session's user is listed for the instruction
//     in NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO, else 0;
//   ATUALIZA_TITULO (stored instruction, 'I' | 'E'): what an instruction with ATUALIZA_TITULO = 1
//     changes on its title, done ('I', after the row is stored) or undone ('E', before it goes).
//     By CAMPO_MODIFICACAO of the catalogue: "V" the value, "T" the discount, "L" the local
//     company and "I" the charge species (with the species' bank and the instruction's account)
//     become the complement; "A" adds the complement to the rebate (subtracts it for
//     TIPO_MODIFICACAO "S"). The replaced value is kept on the instruction row so that the undo
//     puts it back. Gives 1 when the title changed, else 0.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <optional>

using namespace oracle;

namespace {

// A complement read as a number: blanks ignored; with a comma, the comma is the decimal mark and
// points group thousands; without one, a point is the decimal mark.
std::optional<double> numeroComplemento(const QString &texto)
{
    QString t = texto;
    t.remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

double numeroOuErro(const QVariant &complemento)
{
    const std::optional<double> v = numeroComplemento(complemento.toString());
    if (!v)
        raiseApplicationError(20001, QStringLiteral("O complemento \"%1\" da instrução não é um número.").arg(complemento.toString()));
    return *v;
}

struct Instrucao {
    QVariant titulo, complemento, conta, valorAnterior, bancoAnterior, contaAnterior;
    QString campo, tipo;
    bool atualiza = false, atualizado = false;
};

std::optional<Instrucao> instrucao(Session &s, const QVariant &id)
{
    const db::ExecResult r = s.exec(QStringLiteral(
        "SELECT IT.SEQUENCIAL_TITULO_RECEBER, IT.COMPLEMENTO, IT.SEQ_CONTA_CORRENTE, IT.VALOR_ANTERIOR, IT.CODIGO_BANCO_ANTERIOR,\n"
        "       IT.SEQ_CONTA_CORRENTE_ANTERIOR, UPPER(IC.CAMPO_MODIFICACAO), UPPER(IC.TIPO_MODIFICACAO), NVL(IC.ATUALIZA_TITULO, 0),\n"
        "       NVL(IT.TITULO_ATUALIZADO, 0)\n"
        "  FROM NOVRA_FIN.INSTRUCAO_TITULO IT\n"
        "  JOIN NOVRA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
        " WHERE IT.SEQUENCIAL_INSTRUCAO_RECEBER = :i"),
        {{QStringLiteral("i"), id}});
    if (r.result.rows.empty())
        return std::nullopt;
    const auto &l = r.result.rows[0];
    Instrucao it;
    it.titulo = l[0];
    it.complemento = l[1];
    it.conta = l[2];
    it.valorAnterior = l[3];
    it.bancoAnterior = l[4];
    it.contaAnterior = l[5];
    it.campo = l[6].toString().trimmed();
    it.tipo = l[7].toString().trimmed();
    it.atualiza = l[8].toInt() == 1;
    it.atualizado = l[9].toInt() == 1;
    return it;
}

// The title column each kind replaces ("A" adds to ABATIMENTO instead).
QString colunaDoCampo(const QString &campo)
{
    if (campo == QLatin1String("V"))
        return QStringLiteral("VALOR");
    if (campo == QLatin1String("T"))
        return QStringLiteral("DESCONTO");
    if (campo == QLatin1String("L"))
        return QStringLiteral("CODIGO_EMPRESA_LOCAL");
    if (campo == QLatin1String("I"))
        return QStringLiteral("ID_ESPECIE_COBRANCA");
    if (campo == QLatin1String("A"))
        return QStringLiteral("ABATIMENTO");
    return QString();
}

double abatimentoDe(const Instrucao &it)
{
    const double n = numeroOuErro(it.complemento);
    return it.tipo == QLatin1String("S") ? -n : n;
}

int aplica(Session &s, const QVariant &id, const Instrucao &it)
{
    const QString coluna = colunaDoCampo(it.campo);
    if (!it.atualiza || it.atualizado || coluna.isEmpty())
        return 0;
    const db::ExecResult t = s.exec(
        QStringLiteral("SELECT %1, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t")
            .arg(coluna),
        {{QStringLiteral("t"), it.titulo}});
    if (t.result.rows.empty())
        return 0;
    const auto &antes = t.result.rows[0];
    QVariant bancoAnterior, contaAnterior;
    if (it.campo == QLatin1String("A")) {
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET ABATIMENTO = NVL(ABATIMENTO, 0) + :v WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
               {{QStringLiteral("v"), abatimentoDe(it)}, {QStringLiteral("t"), it.titulo}});
    } else if (it.campo == QLatin1String("I")) {
        const double especie = numeroOuErro(it.complemento);
        const db::ExecResult e = s.exec(QStringLiteral("SELECT CODIGO_BANCO FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e"),
                                        {{QStringLiteral("e"), especie}});
        if (e.result.rows.empty())
            raiseApplicationError(20001, QStringLiteral("Espécie de cobrança %1 não cadastrada.").arg(it.complemento.toString()));
        bancoAnterior = antes[1];
        contaAnterior = antes[2];
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = :e, CODIGO_BANCO = :b, SEQUENCIAL_CONTA_CORRENTE = :c\n"
                              " WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
               {{QStringLiteral("e"), especie},
                {QStringLiteral("b"), e.result.rows[0][0]},
                {QStringLiteral("c"), it.conta.isNull() || it.conta.toDouble() == 0 ? QVariant() : it.conta},
                {QStringLiteral("t"), it.titulo}});
    } else {
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET %1 = :v WHERE SEQUENCIAL_TITULO_RECEBER = :t").arg(coluna),
               {{QStringLiteral("v"), numeroOuErro(it.complemento)}, {QStringLiteral("t"), it.titulo}});
    }
    s.exec(QStringLiteral("UPDATE NOVRA_FIN.INSTRUCAO_TITULO SET TITULO_ATUALIZADO = 1, VALOR_ANTERIOR = :v, CODIGO_BANCO_ANTERIOR = :b,\n"
                          "       SEQ_CONTA_CORRENTE_ANTERIOR = :c WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :i"),
           {{QStringLiteral("v"), antes[0]}, {QStringLiteral("b"), bancoAnterior}, {QStringLiteral("c"), contaAnterior}, {QStringLiteral("i"), id}});
    return 1;
}

int desfaz(Session &s, const QVariant &id, const Instrucao &it)
{
    const QString coluna = colunaDoCampo(it.campo);
    if (!it.atualizado || coluna.isEmpty())
        return 0;
    if (it.campo == QLatin1String("A")) {
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET ABATIMENTO = NVL(ABATIMENTO, 0) - :v WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
               {{QStringLiteral("v"), abatimentoDe(it)}, {QStringLiteral("t"), it.titulo}});
    } else if (it.campo == QLatin1String("I")) {
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = :e, CODIGO_BANCO = :b, SEQUENCIAL_CONTA_CORRENTE = :c\n"
                              " WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
               {{QStringLiteral("e"), it.valorAnterior},
                {QStringLiteral("b"), it.bancoAnterior},
                {QStringLiteral("c"), it.contaAnterior},
                {QStringLiteral("t"), it.titulo}});
    } else {
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET %1 = :v WHERE SEQUENCIAL_TITULO_RECEBER = :t").arg(coluna),
               {{QStringLiteral("v"), it.valorAnterior}, {QStringLiteral("t"), it.titulo}});
    }
    s.exec(QStringLiteral("UPDATE NOVRA_FIN.INSTRUCAO_TITULO SET TITULO_ATUALIZADO = 0 WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :i"),
           {{QStringLiteral("i"), id}});
    return 1;
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO"), [](Session &s, Args &a) -> QVariant {
        const QVariant codigo = a.value(0, "P_CODIGO_INSTRUCAO_COBRANCA");
        if (codigo.isNull())
            return 0;
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO\n"
                                       " WHERE CODIGO_INSTRUCAO_COBRANCA = :c AND UPPER(USERNAME) = :u"),
                        {{QStringLiteral("c"), codigo.toDouble()}, {QStringLiteral("u"), s.userName().toUpper()}})
                       .toInt()
                   > 0
            ? 1
            : 0;
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.ATUALIZA_TITULO"), [](Session &s, Args &a) -> QVariant {
        const QVariant id = a.value(0, "P_SEQUENCIAL_INSTRUCAO_RECEBER");
        const QString operacao = a.value(1, "P_OPERACAO").toString().trimmed().toUpper();
        if (operacao != QLatin1String("I") && operacao != QLatin1String("E"))
            raiseApplicationError(20001, QStringLiteral("Operação \"%1\" desconhecida: use I (inclusão) ou E (exclusão).").arg(operacao));
        const std::optional<Instrucao> it = instrucao(s, id);
        if (!it)
            return 0;
        return operacao == QLatin1String("I") ? aplica(s, id, *it) : desfaz(s, id, *it);
    });
    return true;
}();

}  // namespace
