/*
 * Decides whether fiscal operations may go ahead and computes the tax figures of incoming items:
 * access-key validation, slip printing, truck weighing, apportionment of note totals and ICMS. The
 * key and weighing checks return text in which empty means approved, while the slip checks show
 * their own warning box and return a bool. The slip check for a note runs the check for a title on
 * one title per group, and that one relies on the approval check of the account. The ICMS routine
 * works on its caller's variables by reference and hands the rounding remainder to the
 * apportionment routine when asked. Nothing is kept between calls: the checks that need stored
 * data query the database afresh each time.
 */
#include "module/U_NOVRA_Fiscal.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QLocale>
#include <cmath>
#include <memory>

namespace {

const QString kQuebra = QStringLiteral("\n");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Characters of the key (1-based position) read as a number; a non-digit is a conversion error.
int numeroDaChave(const QString &chave, int posicao, int tamanho)
{
    // The position is 1-based, as in the key's layout, and mid() counts from 0. Position 26 with
    // size 9 therefore reads indexes 25 to 33.
    const QString parte = chave.mid(posicao - 1, tamanho);
    // An empty slice would pass the loop below untouched, so it has to start out as a failure.
    bool ok = !parte.isEmpty();
    // The digits are tested one by one because toInt() alone would also take a sign or surrounding
    // spaces, such as "+5" or " 55".
    for (QChar c : parte)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(parte));
    // The widest slice asked for has nine digits, at most 999999999, which fits an int.
    return parte.toInt();
}

// The key's check digit over its first 43 characters. The issuer's CNPJ in it (positions 7 to 18)
// may be alphanumeric: a letter then counts its code minus 48, as in the CNPJ's own check digits.
QString digitoDaChave(const QString &chave43)
{
    // Only the CNPJ range, indexes 6 to 17, is searched for letters. A key without letters there
    // goes to the shared Modulo11 routine, and the loop further down serves the alphanumeric case
    // alone.
    bool letras = false;
    for (int i = 6; i < 18 && i < chave43.size(); ++i)
        letras = letras || (chave43.at(i) >= QLatin1Char('A') && chave43.at(i) <= QLatin1Char('Z'));
    if (!letras)
        return Modulo11(chave43, 9, false);
    // Weights run from the rightmost character to the left as 2, 3 and so on up to 9, then start
    // again at 2, so the walk has to go backwards.
    int soma = 0;
    int peso = 2;
    for (int i = int(chave43.size()) - 1; i >= 0; --i) {
        const QChar c = chave43.at(i);
        // A capital letter is accepted only inside the CNPJ range. Lowercase letters, and letters
        // anywhere else in the key, raise the conversion error.
        const bool aceito = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (i >= 6 && i < 18 && c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!aceito)
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
        // Subtracting the code of '0' gives digits their own value and carries letters on from
        // there: '7' counts 7, 'A' counts 65 - 48 = 17 and 'Z' counts 42.
        soma += (c.unicode() - '0') * peso;
        peso = peso >= 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. A
    // sum of 500 leaves 5 and gives digit 6.
    const int resto = soma % 11;
    return QString::number(resto > 1 ? 11 - resto : 0);
}

double R2(double valor) { return ArredondaCasas(valor, 2); }

// The text of a whole id as it appears in messages.
QString textoId(double id) { return sys::floatToStr(id); }

// A title's current account: its correspondent account, else its own, else its bank's.
const char *const kContaDoTitulo =
    "NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))";

}  // namespace

// ---- NF-e access key ------------------------------------------------------------------------

QString ValidaChaveAcesso(const QString &chave, int uf, const QString &cnpj, const QDateTime &dataEmissao, int modelo, int serie,
                          int numero, const QString &cnpjCpfAlternativo, QString &mensagem)
{
    // The result is delivered twice, in mensagem and as the return value, and empty means the key
    // was accepted. Clearing it first keeps text from an earlier call from being read as a new
    // failure.
    mensagem.clear();
    if (chave.size() != 44) {
        mensagem = QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + kQuebra;
        return mensagem;
    }
    // The length test has to come first: from here on the code takes 44 characters for granted,
    // the first 43 as data and the last as the check digit.
    if (digitoDaChave(chave.left(43)) != chave.mid(43, 1)) {
        mensagem = QStringLiteral("Chave de Acesso Inválida!") + kQuebra;
        return mensagem;
    }
    // Without a CNPJ there is no note data to compare with, so only the key's length and check
    // digit are verified.
    if (cnpj.isEmpty())
        return mensagem;

    // Mismatches are collected rather than returned one at a time, so the user can correct the
    // note in one go. A non-digit in a numeric slice is different: numeroDaChave throws and no
    // list is returned.
    QString divergencias;
    if (numeroDaChave(chave, 1, 2) != uf)
        divergencias += QStringLiteral("   Estado inválido") + kQuebra;
    // The key holds the year and then the month, two digits each: a note of March 2025 has "2503"
    // at indexes 2 to 5. The C locale keeps the digits plain whatever the user's regional
    // settings. An invalid date formats as empty text and is reported as both a wrong month and a
    // wrong year.
    const QDate data = dataEmissao.date();
    if (chave.mid(4, 2) != QLocale::c().toString(data, QStringLiteral("MM")))
        divergencias += QStringLiteral("   Mês Inválido") + kQuebra;
    if (chave.mid(2, 2) != QLocale::c().toString(data, QStringLiteral("yy")))
        divergencias += QStringLiteral("   Ano Inválido") + kQuebra;

    // Notes the tax authority issues (series 890 to 899) carry its own document in the key.
    const QString documentoChave = chave.mid(6, 14);
    // The series is read here with a success flag instead of numeroDaChave, so this lookup itself
    // does not throw. Index 22 is the same place as position 23 used for the series comparison
    // below.
    bool serieNumerica = false;
    const int serieChave = chave.mid(22, 3).toInt(&serieNumerica);
    const bool serieFisco = serieNumerica && serieChave >= 890 && serieChave <= 899;
    if (documentoChave != ZerosEsquerda(cnpj, 14) && !cnpjCpfAlternativo.isEmpty()
        && documentoChave != ZerosEsquerda(cnpjCpfAlternativo, 14) && !serieFisco)
        divergencias += QStringLiteral("   CNPJ/CPF inválido") + kQuebra;

    // These three comparisons are numeric, so leading zeros in the key do not matter: series "001"
    // equals 1 and number "000001234" equals 1234.
    if (numeroDaChave(chave, 21, 2) != modelo)
        divergencias += QStringLiteral("   Modelo inválido") + kQuebra;
    if (numeroDaChave(chave, 23, 3) != serie)
        divergencias += QStringLiteral("   Série inválida") + kQuebra;
    if (numeroDaChave(chave, 26, 9) != numero)
        divergencias += QStringLiteral("   Número inválido") + kQuebra;

    // The heading and the closing request are added only when there is something between them,
    // which keeps the empty-means-valid rule.
    if (!divergencias.isEmpty())
        mensagem = QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kQuebra + divergencias
                 + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
    return mensagem;
}

// ---- slip printing --------------------------------------------------------------------------

bool BoletoHomologado(const QString &conta, double idEspecieCobranca, double sequencialContaCorrente)
{
    auto q = NovaConsulta({QStringLiteral("select id_especie_cobranca, sequencial_conta_corrente, versao_patch, homologado, chave_boleto"),
                       QStringLiteral("  from novra_fin.homologacao_boleto"),
                       QStringLiteral(" where id_especie_cobranca = :id_especie_cobranca"),
                       QStringLiteral("   and sequencial_conta_corrente = :sequencial_conta_corrente")});
    q->ParamByName(QStringLiteral("id_especie_cobranca"))->SetAsFloat(idEspecieCobranca);
    q->ParamByName(QStringLiteral("sequencial_conta_corrente"))->SetAsFloat(sequencialContaCorrente);
    q->Open();
    // The lookup is by the pair of collection kind and account, so a row for the same account
    // under another kind does not count.
    if (!q->IsEmpty())
        return true;
    // The id arrives as a double, so it is rounded to a whole number before being turned into text
    // and padded: 7.0 shows as 00007 and not with decimals.
    const QString especie = ZerosEsquerda(QString::number(qint64(std::llround(idEspecieCobranca))), 5);
    MessageBox(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta
                   + QStringLiteral(", espécie de cobrança ") + especie
                   + QStringLiteral("  e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"),
               kAdvertencia, MB_OK | MB_ICONWARNING);
    return false;
}

// Two conditions must hold: the account and collection kind are approved for slips, and any linked
// electronic note allows printing. The account goes first, so a title failing both shows only the
// account's warning.
bool VerificaImpressaoBoletoTitulo(const QString &tipo, double sequencialTituloReceber)
{
    Q_UNUSED(tipo);
    {
        // kContaDoTitulo refers to the aliases T and B, so a query that uses it must define both.
        // The bank is a left join so that a title without one can still resolve through its own
        // accounts.
        auto q = NovaConsulta({QStringLiteral("select T.ID_ESPECIE_COBRANCA, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.DIGITO"),
                           QStringLiteral("  from NOVRA_FIN.TITULO_RECEBER T"),
                           QStringLiteral("  left join NOVRA_FIN.BANCO B on B.CODIGO_BANCO = T.CODIGO_BANCO"),
                           QStringLiteral("  join NOVRA_FIN.CONTA_CORRENTE C on C.SEQUENCIAL_CONTA_CORRENTE = ") + QLatin1String(kContaDoTitulo),
                           QStringLiteral(" where T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber")});
        q->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(sequencialTituloReceber);
        q->Open();
        // A title that does not exist, or whose account cannot be resolved, is refused without a
        // message. The caller sees only false.
        if (q->IsEmpty())
            return false;
        const QString conta = q->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString() + QLatin1Char('-')
                            + q->FieldByName(QStringLiteral("DIGITO"))->AsString();
        // BoletoHomologado has already shown its warning when it returns false, so nothing more is
        // displayed here.
        if (!BoletoHomologado(conta, q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat(),
                              q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat()))
            return false;
    }
    auto nfe = NovaConsulta({QStringLiteral("select NF.SITUACAO, NF.FORMA_EMISSAO"),
                         QStringLiteral("  from NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R"),
                         QStringLiteral("  join NOVRA_MAT.NOTA_SAIDA NS on NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"),
                         QStringLiteral("  join NOVRA_NFE.NOTA_FISCAL NF on NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"),
                         QStringLiteral(" where R.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber")});
    nfe->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(sequencialTituloReceber);
    nfe->Open();
    // A title with no electronic note behind it has no transmission to wait for, so the account's
    // approval is enough.
    if (nfe->IsEmpty())
        return true;
    // A note issued in contingency may have its slip printed before it is authorised.
    if (nfe->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A")
        || nfe->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1)
        return true;
    MessageBox(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"), kAdvertencia, MB_OK | MB_ICONWARNING);
    return false;
}

// Titles are grouped by collection kind and account, the pair the approval depends on, and the
// lowest title of each group stands for the rest. A note with six instalments of one kind on one
// account is checked once and warns at most once. A note without titles returns true.
bool VerificaImpressaoBoletosNota(double sequencialNotaSaida)
{
    const QString conta = QLatin1String(kContaDoTitulo);
    // The account expression is repeated in the group by because the alias CONTA cannot be used
    // there. The order by 3 refers to the third column, the lowest title of each group.
    auto q = NovaConsulta({QStringLiteral("select T.ID_ESPECIE_COBRANCA, ") + conta + QStringLiteral(" CONTA, min(T.SEQUENCIAL_TITULO_RECEBER) TITULO"),
                       QStringLiteral("  from NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R"),
                       QStringLiteral("  join NOVRA_FIN.TITULO_RECEBER T on T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"),
                       QStringLiteral("  left join NOVRA_FIN.BANCO B on B.CODIGO_BANCO = T.CODIGO_BANCO"),
                       QStringLiteral(" where R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
                       QStringLiteral(" group by T.ID_ESPECIE_COBRANCA, ") + conta,
                       QStringLiteral(" order by 3")});
    q->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencialNotaSaida);
    q->Open();
    bool todos = true;
    // Every group is checked, so the user sees each reason at once.
    while (!q->Eof()) {
        // The result is only ever lowered to false, so a later group that passes cannot hide an
        // earlier refusal.
        if (!VerificaImpressaoBoletoTitulo(QStringLiteral("V"), q->FieldByName(QStringLiteral("TITULO"))->AsFloat()))
            todos = false;
        q->Next();
    }
    return todos;
}

// ---- truck weighing -------------------------------------------------------------------------

QString ValidaPesagem(double idPesagem, double sequencialRomaneio)
{
    // Empty text means the weighing can be used. An unknown or expired weighing returns at once
    // with that single reason, while the remaining problems are added up in one text.
    QString mensagem;
    {
        // Existence is asked separately from the dated query below. With that query alone, a
        // mistyped id would be reported as a weighing that is too old.
        auto q = NovaConsulta({QStringLiteral("select ID_PESAGEM from NOVRA_PEC.PESAGEM where ID_PESAGEM = :id_pesagem")});
        q->ParamByName(QStringLiteral("id_pesagem"))->SetAsFloat(idPesagem);
        q->Open();
        if (q->IsEmpty())
            return QStringLiteral("A Pesagem informada não está cadastrada!") + kQuebra;
    }
    // The window runs from midnight three days ago to the end of today: a weighing made this
    // morning is as usable as one made at midnight.
    auto p = NovaConsulta({QStringLiteral("select NVL(P.TARA, 0) TARA, NVL(P.CANCELADO, 0) CANCELADO, P.PESO_BRUTO,"),
                       QStringLiteral("       NVL(C.CONFERE_FATURAMENTO, 0) CONFERE_FATURAMENTO,"),
                       QStringLiteral("       NVL(PAR.DESABILITAR_PESAGEM_BALANCAO, 0) DESABILITAR_PESAGEM_BALANCAO,"),
                       QStringLiteral("       NVL(PAR.PERMITE_PESAGEM_MULT_ROMANEIO, 0) PERMITE_PESAGEM_MULT_ROMANEIO"),
                       QStringLiteral("  from NOVRA_PEC.PESAGEM P"),
                       QStringLiteral("  join NOVRA_PEC.CATEGORIA_PESAGEM C on C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM"),
                       QStringLiteral("  join NOVRA_VEN.PARAMETROS PAR on PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
                       QStringLiteral(" where P.ID_PESAGEM = :id_pesagem"),
                       QStringLiteral("   and P.DATA_CRIACAO >= trunc(SYSDATE) - 3"),
                       QStringLiteral("   and P.DATA_CRIACAO < trunc(SYSDATE) + 1")});
    p->ParamByName(QStringLiteral("id_pesagem"))->SetAsFloat(idPesagem);
    p->Open();
    // Days are calendar days: on the 10th at any hour, a weighing made on the 7th at 00:00 still
    // passes and one made on the 6th at 23:59 does not.
    if (p->IsEmpty())
        return QStringLiteral("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!") + kQuebra;

    if (p->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1)
        mensagem += QStringLiteral("Esta Pesagem está cancelada!") + kQuebra;

    // When the company does not allow a weighing to serve several load lists, it may belong to one
    // group only. With list 12 under master 10, a link to list 13 of the same master or to list 10
    // itself is accepted, but a link to list 20 outside the group is a conflict.
    if (p->FieldByName(QStringLiteral("PERMITE_PESAGEM_MULT_ROMANEIO"))->AsInteger() == 0) {
        // Load lists grouped under one master share the truck: the master and its members are one group.
        auto grupo = NovaConsulta({QStringLiteral("select NVL(SEQUENCIAL_ROMANEIO_MESTRE, SEQUENCIAL_ROMANEIO) MESTRE"),
                               QStringLiteral("  from NOVRA_VEN.ROMANEIO where SEQUENCIAL_ROMANEIO = :sequencial_romaneio")});
        grupo->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(sequencialRomaneio);
        grupo->Open();
        // A list that is its own master, or is not found in the table, forms a group under its own
        // number.
        const double mestre = grupo->IsEmpty() ? sequencialRomaneio : grupo->FieldByName(QStringLiteral("MESTRE"))->AsFloat();

        auto outro = NovaConsulta({QStringLiteral("select R.SEQUENCIAL_ROMANEIO from NOVRA_VEN.ROMANEIO R"),
                               QStringLiteral(" where R.ID_PESAGEM = :id_pesagem"),
                               QStringLiteral("   and R.SEQUENCIAL_ROMANEIO <> :sequencial_romaneio"),
                               QStringLiteral("   and NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) <> :mestre"),
                               QStringLiteral(" order by R.SEQUENCIAL_ROMANEIO")});
        outro->ParamByName(QStringLiteral("id_pesagem"))->SetAsFloat(idPesagem);
        outro->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(sequencialRomaneio);
        outro->ParamByName(QStringLiteral("mestre"))->SetAsFloat(mestre);
        outro->Open();
        // A conflict ends the check here: the text may already hold the cancellation notice, but
        // the tare and category tests are not reached. Only the lowest conflicting list is named.
        if (!outro->IsEmpty()) {
            mensagem += QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: ")
                      + textoId(outro->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()) + QStringLiteral(". Verifique!") + kQuebra;
            return mensagem;
        }
    }

    if (p->FieldByName(QStringLiteral("TARA"))->AsFloat() == 0)
        mensagem += QStringLiteral("Esta Pesagem não possui a tara informada!") + kQuebra;
    // Either setting is enough to pass: the category takes part in invoicing checks, or the
    // company has this control switched off.
    if (p->FieldByName(QStringLiteral("CONFERE_FATURAMENTO"))->AsInteger() == 0
        && p->FieldByName(QStringLiteral("DESABILITAR_PESAGEM_BALANCAO"))->AsInteger() == 0)
        mensagem += QStringLiteral("A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! Verifique!");
    return mensagem;
}

// ---- incoming-item apportionment and ICMS ---------------------------------------------------

void AjustaRateioItemEntrada(double &descontoItem, double &despesasItem, double sequencialNotaEntrada, double sequencialItemEntrada,
                             double despesasNota, double descontoNota, double valorItem)
{
    Q_UNUSED(valorItem);
    // Both item amounts must already hold this item's rounded shares on entry, and they are
    // changed in place. With neither a discount nor expenses on the note there is nothing to
    // reconcile.
    if (!(descontoNota > 0 || despesasNota > 0))
        return;
    // The item itself is left out of the stored sums because its current shares come in through
    // the parameters and may differ from its saved row. The other items must already be saved with
    // their shares, otherwise the remainder would include their part as well.
    auto q = NovaConsulta({QStringLiteral("select NVL(sum(DESCONTO_NOTA), 0) DESCONTO, NVL(sum(DESPESAS_ACESSORIAS), 0) DESPESAS"),
                       QStringLiteral("  from NOVRA_MAT.ITEM_ENTRADA"),
                       QStringLiteral(" where SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"),
                       QStringLiteral("   and SEQUENCIAL_ITEM_ENTRADA <> :sequencial_item_entrada")});
    q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(sequencialNotaEntrada);
    q->ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsFloat(sequencialItemEntrada);
    q->Open();
    // The shares are whole cents: the remainder is too, once the binary noise of the sums is gone.
    const double difDesconto = ArredondaCasas(descontoNota - (q->FieldByName(QStringLiteral("DESCONTO"))->AsFloat() + descontoItem), 6);
    const double difDespesas = ArredondaCasas(despesasNota - (q->FieldByName(QStringLiteral("DESPESAS"))->AsFloat() + despesasItem), 6);
    // The exact comparison with zero works only because both differences were rounded just above.
    if (difDesconto == 0 && difDespesas == 0)
        return;

    // One item takes the whole remainder, the one with the highest total, and the lowest id
    // decides a tie so that the choice is the same in every call. An item not yet saved cannot be
    // chosen and keeps its shares.
    auto maior = NovaConsulta({QStringLiteral("select SEQUENCIAL_ITEM_ENTRADA from NOVRA_MAT.ITEM_ENTRADA"),
                           QStringLiteral(" where SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"),
                           QStringLiteral(" order by VALOR_TOTAL desc, SEQUENCIAL_ITEM_ENTRADA")});
    maior->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(sequencialNotaEntrada);
    maior->Open();
    if (!maior->IsEmpty() && maior->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsFloat() == sequencialItemEntrada) {
        // A discount of 10.00 over three equal items gives 3.33 each, 9.99 in all, so the chosen
        // item goes to 3.34. The remainder can also be negative: 20.00 gives three times 6.67, or
        // 20.01, and the chosen item drops to 6.66.
        descontoItem += difDesconto;
        despesasItem += difDespesas;
    }
}

// Apportions the note's discount and expenses to the item, forms the taxable amount and then
// follows one of three paths: taxation type other than 1, the same type in a transfer, or type 1.
// Rate, reduction, base and tax are in-out values, so what a path does not set keeps the caller's
// figure. The numeric flags count as on only at exactly 1, except semDesconto and transferencia,
// where any nonzero value does.
void CalculaICMSItemEntrada(double &aliquotaIcms, double &percentualReducao, double &baseIcms, double descontoNota, double valorItem,
                            double totalNota, double despesasNota, double freteItem, double valorIpiBase, double tipoTributacao,
                            double ajustaResto, double &descontoItem, double &despesasItem, double &valorIcms, double recalculaBase,
                            double calculaValor, double sequencialNotaEntrada, double sequencialItemEntrada, double semDesconto,
                            double transferencia, double percentualDiferido)
{
    // A note without a total has nothing to apportion by.
    const double participacao = totalNota != 0 ? valorItem * 100 / totalNota : 0;
    // An item of 200 in a note of 1000 has a share of 20 percent, so a note discount of 50 gives
    // it 10.00.
    descontoItem = descontoNota > 0 ? R2(participacao * descontoNota / 100) : 0;
    despesasItem = despesasNota > 0 ? R2(despesasNota * participacao / 100) : 0;
    // The shares must be computed before this call, which corrects them, and the amount below must
    // come after it. The callee takes the note's expenses before its discount, and as both are
    // doubles a swap would compile unnoticed.
    if (ajustaResto == 1)
        AjustaRateioItemEntrada(descontoItem, despesasItem, sequencialNotaEntrada, sequencialItemEntrada, despesasNota, descontoNota, valorItem);

    const double montante = valorItem + valorIpiBase + despesasItem + freteItem - (semDesconto != 0 ? 0 : descontoItem);
    // The lambda captures by reference, so it uses the reduction in force when it is called. The
    // reduction is rounded before being subtracted: 1000 with 33.33 percent gives 333.30 and a
    // base of 666.70.
    auto recalcula = [&] {
        const double reducao = R2(montante * percentualReducao / 100);
        baseIcms = R2(montante - reducao);
    };
    // The part of the tax that stays due after deferral: 30 percent deferred leaves a factor of
    // 0.7.
    const double diferido = 1 - percentualDiferido / 100;

    // The reduction is zeroed before the base is recalculated, so the base becomes the full
    // amount. In the opposite order it would still be reduced by a percentage that no longer
    // applies.
    if (tipoTributacao != 1 && transferencia == 0) {
        aliquotaIcms = 0;
        percentualReducao = 0;
        if (baseIcms == 0 || recalculaBase == 1)
            recalcula();
        if (calculaValor == 1)
            valorIcms = 0;
        return;
    }
    // Here the incoming base and rate are used as they stand, and the tax is computed whether or
    // not calculaValor asks for it.
    if (tipoTributacao != 1) {
        // Transfers and special regimes keep their base and carry the tax.
        valorIcms = R2(baseIcms * aliquotaIcms / 100) * diferido;
        return;
    }
    // A nonzero base is kept unless recalculation is requested, which preserves a figure the
    // caller already had.
    if ((baseIcms == 0 || recalculaBase == 1) && valorItem > 0)
        recalcula();
    if (calculaValor != 1)
        return;

    if (ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() != 5860) {
        valorIcms = R2(baseIcms * aliquotaIcms / 100);
    } else {
        // Paraguay: the tax is inside the price. National-currency amounts are whole units; any
        // other currency keeps cents.
        auto q = NovaConsulta({QStringLiteral("select CODIGO_INDICE from NOVRA_MAT.NOTA_ENTRADA where SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada")});
        q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(sequencialNotaEntrada);
        q->Open();
        const QVariant moedaNacional = ValorConfiguracao(QStringLiteral("moeda_nacional"));
        // Whole units require a note whose currency is filled in and equal to the configured
        // national one. If the note, its currency or the setting is absent, two decimals are used.
        const bool nacional = !q->IsEmpty() && !q->Fields(0)->IsNull() && !moedaNacional.isNull()
                           && q->Fields(0)->AsFloat() == moedaNacional.toDouble();
        const quint8 casas = nacional ? 0 : 2;
        // The incoming base is taken as the price with tax included. It is rounded first, the tax
        // is extracted from it, and the base leaves as the difference, so base plus tax gives back
        // the rounded price. At 10 percent, 110000 is divided by 110 / 10 = 11, giving a tax of
        // 10000 and a base of 100000. A zero rate is handled apart because it would be a divisor.
        baseIcms = ArredondaCasas(baseIcms, casas);
        valorIcms = aliquotaIcms != 0 ? ArredondaCasas(baseIcms / ((aliquotaIcms + 100) / aliquotaIcms), casas) : 0;
        baseIcms = baseIcms - valorIcms;
    }
    // Deferral reduces only the tax. The base, including the one just made net of tax, is not
    // touched.
    valorIcms = valorIcms * diferido;
}
