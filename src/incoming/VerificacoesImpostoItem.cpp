/*
 * Validates the tax codes of an incoming note's item and computes its relieved ICMS and
 * rate-differential (DIFAL) amounts. The ICMS, IPI and PIS/Cofins checks look up the code in the
 * database, report problems in message boxes and then set the state of the form's edits: locked,
 * zeroed or released for typing. They share a few helpers, so a lock or a release looks the same
 * for each tax and can be asked back through travado and liberado. For DIFAL the calculation form
 * is determined first, then the base, and the value from that base, with the last two computed by
 * a database package.
 */
#include "incoming/VerificacoesImpostoItem.h"

#include "db/DataSet.h"
#include "module/U_NOVRA.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <cmath>

namespace {

// The hexadecimal note is in blue-green-red order: AE is the blue part, so the colour is a light
// yellow.
const QColor kLiberado(0xFF, 0xFF, 0xAE);  // $00AEFFFF
const QColor kCinza(0x80, 0x80, 0x80);

// In the checks below, erro goes with a result of false, while aviso only informs and lets the
// check succeed.
void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }
void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING); }

// Reads the bound field and not the text on screen. A missing edit or field counts as 0, so it
// fails a "greater than zero" test.
double valor(const TDBEdit *e)
{
    TField *f = e ? e->Field() : nullptr;
    return f ? f->AsFloat() : 0.0;
}

// Tells whether the field's record is being edited or inserted; the helpers skip their writes in
// other states, so validating a record that is merely displayed does not change it.
bool editando(const TField *f)
{
    const TDataSet *ds = f ? f->DataSet() : nullptr;
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

// An empty amount already reads as 0: it is left empty, so an untouched item stays unchanged.
void zera(TDBEdit *e)
{
    TField *f = e ? e->Field() : nullptr;
    if (editando(f) && f->AsFloat() != 0)
        f->SetValue(0);
}

// The disabled state together with the clMenu colour is the mark that imposto_item::travado looks
// for; changing one here means changing it there.
void trava(TDBEdit *e, bool travar)
{
    if (!e)
        return;
    e->setEnabled(!travar);
    SetColor(e, travar ? clr::clMenu : clr::clWindow);
}

// Changes the look and records the state in a property for imposto_item::liberado. It does not
// make the edit writable: the callers set the read-only state themselves.
void mostraLiberado(TDBEdit *e, bool liberar)
{
    if (!e)
        return;
    SetColor(e, liberar ? kLiberado : clr::clBtnFace);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, liberar ? clr::clBlack : kCinza);
    e->setPalette(p);
    e->setProperty("novra_liberado", liberar);
}

// A release box: enabled only where the situation lets the value be typed; a disabled box is
// cleared.
void configuraCaixa(TDBCheckBox *chk, bool habilita)
{
    if (!chk)
        return;
    chk->setEnabled(habilita);
    // The callers read isChecked after this call, so unticking here also closes the amount that
    // belongs to the box.
    if (!habilita)
        chk->setChecked(false);
}

// Up to 15 significant digits without trailing zeros: a CFOP held as the double 5102 is shown as
// 5102.
QString numero(double n) { return QString::number(n, 'g', 15); }

// Binds each entry of the map by name, so its keys have to match the parameters in the SQL. The
// query comes back open and belongs to the caller, who frees it by letting the pointer go out of
// scope.
std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &binds)
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

// The credit types or bases a CFOP allows: the row of the code asked, if among them.
bool validaCredito(TDBText *dbDescricao, double cfop, double codigo, const QString &sql, const QString &mensagem)
{
    auto q = consulta(sql, {{QStringLiteral("CFOP"), cfop}});
    TField *descricao = dbDescricao ? dbDescricao->DataLink.Field() : nullptr;
    for (q->First(); !q->Eof(); q->Next()) {
        // Columns are read by position: the statement must select the code first and the
        // description second.
        if (q->Fields(0)->AsFloat() == codigo) {
            // Outside editing the description stays as it is, but the code is accepted all the
            // same.
            if (editando(descricao))
                descricao->SetValue(q->Fields(1)->Value());
            return true;
        }
    }
    // Clears the description so that the text of an earlier, accepted code does not remain beside
    // a refused one.
    if (editando(descricao))
        descricao->SetAsString(QString());
    erro(mensagem + numero(cfop) + QStringLiteral("! "));
    return false;
}

// Half a cent goes to the even cent.
double centavoPar(double v)
{
    // Works in cents: 0.125 gives 12.5, whose floor 12 is even, so the result is 0.12; 0.375 gives
    // 37.5, whose floor 37 is odd, so it goes up to 0.38.
    const double r = v * 100.0;
    const double baixo = std::floor(r);
    const double resto = r - baixo;
    double c;
    // The tolerance is needed because binary doubles rarely hit a half exactly: 1.005 * 100 is
    // slightly below 100.5, yet it counts as a half and gives 1.00.
    if (std::fabs(resto - 0.5) < 1e-7)
        c = std::fmod(baixo, 2.0) == 0.0 ? baixo : baixo + 1.0;
    else
        c = std::round(r);
    return c / 100.0;
}

}  // namespace

namespace imposto_item {
// Both signs are required, so an edit disabled for another reason does not count as locked. The
// pointer must not be null.
bool travado(const TDBEdit *edit) { return !edit->isEnabled() && GetColor(edit) == clr::clMenu; }
// An edit that mostraLiberado has not touched lacks the property, which reads as false.
bool liberado(const TDBEdit *edit) { return edit->property("novra_liberado").toBool(); }
}  // namespace imposto_item

// Returns false only for an unknown code. Missing rates or amounts give a warning at most, and the
// edits are configured in either case. avisa both turns the warnings on and, outside the special
// regimes, keeps the rate unlocked.
bool ValidaSituacaoTributariaICMS(const QString &cst, bool avisa, TDBEdit *edAliquota, double transferenciaICMS, TDBEdit *edValor,
                                  TDBCheckBox *chkLiberado, const QString &categoria, double regimeEspecial)
{
    auto cat = consulta(QStringLiteral("SELECT /*PRG #1754*/ C.RESSARCIMENTO_ST FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                                       " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"),
                        {{QStringLiteral("CATEGORIA"), categoria.toDouble()}});
    bool numerico = false;
    // An empty or non-numeric setting counts as 0, the same as a category that is not found.
    const double ressarcimento = cat->IsEmpty() ? 0 : cat->Fields(0)->AsString().trimmed().toDouble(&numerico);
    auto st = consulta(QStringLiteral("SELECT /*PRG #1754*/ S.CODIGO_TIPO_TRIBUTACAO, NVL(S.DIFERIMENTO, 0), S.CODIGO_TIPO_DIFERIMENTO\n"
                                      "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CST"),
                       {{QStringLiteral("CST"), cst}});
    if (st->IsEmpty()) {
        erro(QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"));
        return false;
    }
    const int tipo = st->Fields(0)->AsInteger();
    const int diferimento = st->Fields(1)->AsInteger();
    // The amounts are checked only for tributation type 1 in a category whose RESSARCIMENTO_ST is
    // 0.
    if ((numerico ? ressarcimento : 0) == 0 && tipo == 1) {
        // At most one warning appears: the amount is looked at once the rate is in order, and a
        // code with deferment may have no amount.
        if (!(valor(edAliquota) > 0) && avisa)
            aviso(QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
        else if (!(valor(edValor) > 0) && avisa && diferimento == 0)
            aviso(QStringLiteral("O valor de ICMS deve ser maior que zero. Por favor verifique!"));
    }
    const bool especial = transferenciaICMS == 1 || regimeEspecial == 1;
    const bool cst090 = cst.trimmed() == QLatin1String("090");
    // Type 2 with avisa false and both regimes 0 is locked; with avisa true it is unlocked. With
    // transferenciaICMS 1, type 2 is locked for code 041 whatever avisa says, but stays open for
    // code 090.
    if (tipo != 1 && ((!avisa && transferenciaICMS == 0 && regimeEspecial == 0) || (especial && !cst090))) {
        trava(edAliquota, true);
        zera(edAliquota);
        // The amount is zeroed but not locked here; whether it can be typed is decided by the
        // release box below.
        zera(edValor);
    } else {
        trava(edAliquota, false);
    }
    if (chkLiberado) {
        // Code 090 under a special regime may be released like type 1, in line with the exception
        // made for its rate above.
        const bool habilita = tipo == 1 || (especial && cst090);
        configuraCaixa(chkLiberado, habilita);
        mostraLiberado(edValor, chkLiberado->isChecked() && habilita);
        // Typing needs both the tick and a situation that allows it. Without a release box the
        // amount's read-only state is left as it was.
        if (edValor)
            edValor->SetReadOnly(!(chkLiberado->isChecked() && habilita));
    }
    return true;
}

// Differs from the ICMS check in that a missing rate or amount is an error: the function returns
// false at once and leaves the edits and the release box as they were.
bool ValidaSituacaoTributariaIPI(const QString &cst, bool avisa, TDBEdit *edAliquota, TDBEdit *edValor, TDBCheckBox *chkLiberado)
{
    // A code of both operations is taken as the entry's.
    auto st = consulta(QStringLiteral("SELECT /*PRG #1754*/ S.OPERACAO, S.CODIGO_TIPO_TRIBUTACAO, NVL(S.TRIBUTADO_ALIQUOTA_ZERO, 0)\n"
                                      "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI S WHERE S.CODIGO_SITUACAO_IPI = :CST\n"
                                      " ORDER BY CASE WHEN S.OPERACAO = 'E' THEN 0 ELSE 1 END"),
                       {{QStringLiteral("CST"), cst}});
    if (st->IsEmpty()) {
        erro(QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"));
        return false;
    }
    // Entry rows are sorted first, so another value in the first row means that the code has no
    // entry row at all.
    if (st->Fields(0)->AsString() != QLatin1String("E")) {
        erro(QStringLiteral("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"));
        return false;
    }
    const int tipo = st->Fields(1)->AsInteger();
    const int zero = st->Fields(2)->AsInteger();
    // Codes taxed at a zero rate are exempt from the amount checks.
    if (tipo == 1 && zero == 0 && avisa) {
        if (!(valor(edAliquota) > 0)) {
            erro(QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"));
            return false;
        }
        if (!(valor(edValor) > 0)) {
            erro(QStringLiteral("O valor de IPI deve ser maior que zero. Por favor verifique!"));
            return false;
        }
    }
    // avisa keeps the rate open for any code. Without it, type 1 with zero 0 is open, while type 1
    // with zero 1, or type 2, is locked and both values are zeroed.
    if ((tipo == 1 && zero != 1) || avisa) {
        trava(edAliquota, false);
    } else {
        trava(edAliquota, true);
        zera(edAliquota);
        zera(edValor);
    }
    if (chkLiberado) {
        configuraCaixa(chkLiberado, tipo == 1);
        mostraLiberado(edValor, chkLiberado->isChecked() && tipo == 1);
        // For types other than 1 configuraCaixa has just cleared the box, so the amount becomes
        // read-only.
        if (edValor)
            edValor->SetReadOnly(!chkLiberado->isChecked());
    }
    return true;
}

// Handles the two taxes together, since they share one code: a fault in either one refuses the
// item, and locks apply to both pairs of edits.
bool ValidaSituacaoTributariaPISCOFINS(const QString &cst, bool avisa, TDBEdit *edAliquotaPIS, TDBEdit *edValorPIS, TDBEdit *edAliquotaCOFINS,
                                       TDBEdit *edValorCOFINS, TDBCheckBox *chkLiberadoPIS, TDBCheckBox *chkLiberadoCOFINS)
{
    auto st = consulta(QStringLiteral("SELECT /*PRG #1754*/ S.OPERACAO, S.CODIGO_TIPO_TRIBUTACAO, NVL(S.TRIBUTADO_ALIQUOTA_ZERO, 0)\n"
                                      "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CST\n"
                                      " ORDER BY CASE WHEN S.OPERACAO = 'E' THEN 0 ELSE 1 END"),
                       {{QStringLiteral("CST"), cst}});
    if (st->IsEmpty()) {
        erro(QStringLiteral("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"));
        return false;
    }
    const int tipo = st->Fields(1)->AsInteger();
    const int zero = st->Fields(2)->AsInteger();
    // Types 1 and 3 carry rates, so both unlock the edits and allow the release boxes; the amounts
    // themselves are demanded of type 1 alone.
    const bool comAliquota = tipo == 1 || tipo == 3;
    bool resultado = true;
    // A lambda so that its returns leave only this part: the release boxes below are configured
    // even when a check has failed.
    [&] {
        if (st->Fields(0)->AsString() != QLatin1String("E")) {
            erro(QStringLiteral("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!"));
            resultado = false;
            return;
        }
        if (tipo == 1 && zero == 0 && avisa) {
            if (!(valor(edAliquotaPIS) > 0) || !(valor(edAliquotaCOFINS) > 0)) {
                erro(QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
                resultado = false;
                return;
            }
            if (!(valor(edValorPIS) > 0) || !(valor(edValorCOFINS) > 0)) {
                erro(QStringLiteral("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
                resultado = false;
                return;
            }
        }
        TDBEdit *edits[] = {edAliquotaPIS, edValorPIS, edAliquotaCOFINS, edValorCOFINS};
        // Type 1 or 3 with zero 0 opens the four edits. Type 2, or zero 1 with whichever type,
        // takes the other branch, which locks and empties them. Another type gives false and
        // leaves them unchanged.
        if (tipo != 2 && zero != 1) {
            resultado = false;
            if (comAliquota) {
                for (TDBEdit *e : edits)
                    trava(e, false);
                resultado = true;
            }
        } else {
            // Here the amounts are locked along with the rates, unlike ICMS and IPI, where trava
            // is applied to the rate alone.
            for (TDBEdit *e : edits) {
                trava(e, true);
                zera(e);
            }
            resultado = true;
        }
    }();
    // Runs after the locking step, so where a release box is given its amount ends up with the
    // colours of mostraLiberado and not those of trava.
    const std::pair<TDBCheckBox *, TDBEdit *> caixas[] = {{chkLiberadoPIS, edValorPIS}, {chkLiberadoCOFINS, edValorCOFINS}};
    for (const auto &c : caixas) {
        if (!c.first)
            continue;
        configuraCaixa(c.first, comAliquota);
        mostraLiberado(c.second, c.first->isChecked() && comAliquota);
        if (c.second)
            c.second->SetReadOnly(!c.first->isChecked());
    }
    return resultado;
}

// A CFOP registered for both operations passes, because its entry row is sorted first. The two
// refusals have separate messages: unknown, and known but not for entries.
bool ValidaCFOPEntrada(double cfop)
{
    auto q = consulta(QStringLiteral("SELECT /*PRG #1754*/ N.OPERACAO FROM NOVRA_MAT.NATUREZA_OPERACAO N\n"
                                     " WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP ORDER BY CASE WHEN N.OPERACAO = 'E' THEN 0 ELSE 1 END"),
                      {{QStringLiteral("CFOP"), cfop}});
    if (q->IsEmpty()) {
        erro(QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!"));
        return false;
    }
    if (q->Fields(0)->AsString() != QLatin1String("E")) {
        erro(QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! "));
        return false;
    }
    return true;
}

// The allowed types come from the link table of the CFOP, so a type that exists but is not linked
// to it is refused as well. A match also writes the description into the field behind dbDescricao.
bool ValidaTipoCreditoPISCOFINS(TDBText *dbDescricao, double cfop, double codigoCredito)
{
    return validaCredito(dbDescricao, cfop, codigoCredito,
                         QStringLiteral("SELECT /*PRG #1757*/ T.CODIGO_CREDITO \"Código\", T.DESCRICAO \"Descrição\"\n"
                                        "  FROM NOVRA_FIS.TIPO_CREDITO_PIS_COFINS T\n"
                                        "  JOIN NOVRA_FIS.TIPO_CREDITO_CFOP C ON C.CODIGO_CREDITO = T.CODIGO_CREDITO\n"
                                        " WHERE C.CODIGO_NATUREZA_OPERACAO = :CFOP ORDER BY T.CODIGO_CREDITO"),
                         QStringLiteral("Tipo de Crédito não permitido para o CFOP "));
}

// Same procedure as for the credit type, with the credit bases linked to the CFOP.
bool ValidaBaseCreditoPISCOFINS(TDBText *dbDescricao, double cfop, double codigoCredito)
{
    return validaCredito(dbDescricao, cfop, codigoCredito,
                         QStringLiteral("SELECT /*PRG #1757*/ B.CODIGO_BASE_CREDITO \"Código\", B.DESCRICAO \"Descrição\"\n"
                                        "  FROM NOVRA_FIS.BASE_CREDITO_PIS_COFINS B\n"
                                        "  JOIN NOVRA_FIS.BASE_CREDITO_CFOP C ON C.CODIGO_BASE_CREDITO = B.CODIGO_BASE_CREDITO\n"
                                        " WHERE C.CODIGO_NATUREZA_OPERACAO = :CFOP ORDER BY B.CODIGO_BASE_CREDITO"),
                         QStringLiteral("Base de Crédito não permitido para o CFOP "));
}

// Refuses one case only: the supplier's entity is of type F and the code has the permission set to
// 0. A null permission counts as allowed.
bool ValidaSituacaoPISCOFINSPessoaFisica(const QString &cst, double codigoFornecedor)
{
    auto q = consulta(QStringLiteral("SELECT /*PRG #1754*/ E.TIPO_ENTIDADE, NVL(S.PERMITE_PESSOA_FISICA, 1)\n"
                                     "  FROM NOVRA_MAT.FORNECEDOR F\n"
                                     "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                     "  JOIN NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO_PIS_COFINS = :CST\n"
                                     " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
                                     " ORDER BY CASE WHEN S.OPERACAO = 'E' THEN 0 ELSE 1 END"),
                      {{QStringLiteral("CST"), cst}, {QStringLiteral("FORNECEDOR"), codigoFornecedor}});
    // An unknown supplier, entity or code gives no row and passes; this function does not report
    // it.
    if (q->IsEmpty() || q->Fields(0)->AsString() != QLatin1String("F") || q->Fields(1)->AsInteger() != 0)
        return true;
    MessageBox(QStringLiteral("Situação Tributária ") + cst + QStringLiteral(" de Pis/Cofins não permitida para pessoa física!") + QLatin1Char('\n')
                   + QStringLiteral("Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação Tributária de Pis/Cofins."),
               QStringLiteral("..:: Atenção ::.."), MB_OK | MB_ICONWARNING);
    return false;
}

// Splits the full ICMS into the part still due and the part relieved. With base 1000, relief 10
// and rate 18, the reduced base is 900 and the ICMS due is 162; the full tax is 180, so 18 is
// relieved. Both outputs are overwritten.
void CalculaICMSDesonerado(double &valorICMS, double &valorDesonerado, double aliquotaDesoneracao, double aliquotaICMS, double base)
{
    // Kept unrounded, so that the rounding of the first amount does not carry over into the
    // second.
    const double e = (base - base * aliquotaDesoneracao / 100.0) * aliquotaICMS / 100.0;
    valorICMS = centavoPar(e);
    valorDesonerado = centavoPar(base * aliquotaICMS / 100.0 - e);
}

// Collects candidates from three sources and takes the first by rank: entry tax rules (0 to 7),
// then the fiscal classification of the material if marked as an exception (9), then the supplier
// (10). The calculation form is returned as text.
QString RetornaFormaCalculoDIFAL(const QString &cst, const QString &ufOrigem, const QString &ufDestino, double codigoFornecedor, double codigoMaterial,
                                 double categoria, double natureza, double enquadramento, double classificacao, double cfop,
                                 const QDateTime &dataEntrada)
{
    // The MAX calls reduce the table to one row. The answer is S only with a start date filled in
    // and the unified entry note active; otherwise the rules source yields nothing and only
    // classification and supplier remain.
    auto modo = consulta(QStringLiteral("SELECT /*PRG #1754*/ CASE WHEN MAX(TRIM(TO_CHAR(C.INICIO_IMPOSTO_ENTRADA_AUTO, 'DD/MM/YYYY'))) IS NOT NULL\n"
                                        "                 AND MAX(NVL(C.ATIVA_NOTA_ENTRADA_UNIFICADA, 0)) > 0 THEN 'S' ELSE 'N' END\n"
                                        "  FROM NOVRA.CONFIG_NOVRA C"),
                         {});
    const QString automatico = modo->IsEmpty() ? QStringLiteral("N") : modo->Fields(0)->AsString();
    // Which of nature, framing and classification a rule informs ranks it (all three first).
    auto informa = [](const char *c) { return QStringLiteral("NVL(R.%1, 0) <> 0").arg(QString::fromLatin1(c)); };
    const QString n = informa("NATUREZA_ESTABELECIMENTO"), e = informa("ENQUADRAMENTO_ESTABELECIMENTO"), c = informa("ID_CLASSIFICACAO_FISCAL");
    // The first matching WHEN decides, so the fuller combinations have to come first. A rule with
    // nature and classification ranks 2; one with classification alone ranks 5, ahead of framing
    // alone at 6.
    const QString ordem = QStringLiteral("CASE WHEN %1 AND %2 AND %3 THEN 0 WHEN %1 AND %2 THEN 1 WHEN %1 AND %3 THEN 2 WHEN %2 AND %3 THEN 3\n"
                                         "                 WHEN %1 THEN 4 WHEN %3 THEN 5 WHEN %2 THEN 6 ELSE 7 END")
                              .arg(n, e, c);
    // A zero or null on either side matches: a rule with classification 0 fits an item of
    // classification 55, and a rule for 55 also fits an item without one. Two filled values have
    // to be equal.
    auto casa = [](const char *coluna, const char *bind) {
        return QStringLiteral("     AND (NVL(R.%1, 0) = 0 OR NVL(:%2, 0) = 0 OR R.%1 = :%2)\n").arg(QString::fromLatin1(coluna), QString::fromLatin1(bind));
    };
    // States and category have to match exactly, without the wildcard of casa. The validity dates
    // are inclusive, and a missing one leaves that end open.
    const QString sql = QStringLiteral("SELECT /*PRG #1754*/ FORMA FROM (\n"
                                       "  SELECT R.DIFAL_FORMA_CALCULO FORMA, ")
                        + ordem
                        + QStringLiteral(" ORDEM\n"
                                         "    FROM NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS R\n"
                                         "   WHERE :AUTOMATICO = 'S' AND R.UF_ORIGEM = :UF_ORIGEM AND R.UF_DESTINO = :UF_DESTINO\n"
                                         "     AND R.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA\n"
                                         "     AND (R.DATA_INICIAL IS NULL OR TRUNC(:DATA_ENTRADA) >= TRUNC(R.DATA_INICIAL))\n"
                                         "     AND (R.DATA_FINAL IS NULL OR TRUNC(:DATA_ENTRADA) <= TRUNC(R.DATA_FINAL))\n")
                        + casa("NATUREZA_ESTABELECIMENTO", "NATUREZA") + casa("ENQUADRAMENTO_ESTABELECIMENTO", "ENQUADRAMENTO")
                        + casa("ID_CLASSIFICACAO_FISCAL", "CLASSIFICACAO") + casa("CODIGO_NATUREZA_OPERACAO", "CFOP")
                        + QStringLiteral("     AND (NVL(R.CODIGO_SITUACAO_TRIBUTARIA, '0') = '0' OR NVL(:CST, '0') = '0' OR R.CODIGO_SITUACAO_TRIBUTARIA = :CST)\n"
                                         "  UNION ALL\n"
                                         "  SELECT CF.FORMA_CALCULO_DIFAL, 9 FROM NOVRA_MAT.MATERIAL M\n"
                                         "    JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
                                         "   WHERE M.CODIGO_MATERIAL = :MATERIAL AND NVL(CF.POSSUI_EXCECAO_REGRA_DIFAL, 0) = 1\n"
                                         "  UNION ALL\n"
                                         "  SELECT F.FORMA_CALCULO_DIFAL, 10 FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
                                         ") X ORDER BY ORDEM");
    auto q = NovaConsulta(sql);
    q->ParamByName(QStringLiteral("AUTOMATICO"))->SetValue(automatico);
    q->ParamByName(QStringLiteral("UF_ORIGEM"))->SetValue(ufOrigem);
    q->ParamByName(QStringLiteral("UF_DESTINO"))->SetValue(ufDestino);
    q->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
    // The time is dropped, so an entry late on a rule's last day still falls within it.
    q->ParamByName(QStringLiteral("DATA_ENTRADA"))->SetValue(QDateTime(dataEntrada.date(), QTime(0, 0)));
    q->ParamByName(QStringLiteral("NATUREZA"))->SetValue(natureza);
    q->ParamByName(QStringLiteral("ENQUADRAMENTO"))->SetValue(enquadramento);
    q->ParamByName(QStringLiteral("CLASSIFICACAO"))->SetValue(classificacao);
    q->ParamByName(QStringLiteral("CFOP"))->SetValue(cfop);
    // A blank code is bound as null, which the statement turns into '0' and so matches rules for
    // whatever code.
    q->ParamByName(QStringLiteral("CST"))->SetValue(cst.trimmed().isEmpty() ? QVariant() : QVariant(cst.trimmed()));
    q->ParamByName(QStringLiteral("MATERIAL"))->SetValue(codigoMaterial);
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(codigoFornecedor);
    q->Open();
    // No source had a row, which also means that the supplier was not found, as an existing one
    // yields a row. A first row with a null form gives an empty string instead.
    if (q->IsEmpty())
        return QStringLiteral("U");
    return q->Fields(0)->IsNull() ? QString() : q->Fields(0)->AsString();
}

// The absolute difference makes the order of the rates irrelevant: 18 and 12 give 6, and so do 12
// and 18.
double CalculaDiferencialAliquota(double aliquotaICMS, double aliquotaICMSOrigem)
{
    auto q = consulta(QStringLiteral("SELECT  ABS(NVL(:ALIQUOTA_ICMS,0) - NVL(:ALIQUOTA_ICMS_ORIGEM,0))DIFERENCIAL_ALIQUOTA FROM DUAL"),
                      {{QStringLiteral("ALIQUOTA_ICMS"), aliquotaICMS}, {QStringLiteral("ALIQUOTA_ICMS_ORIGEM"), aliquotaICMSOrigem}});
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// The arithmetic is in the database package, so this function only passes the values on; a query
// without a row gives 0.
double CalculaBaseDIFAL(const QString &forma, double valorMercadoria, double diferencialAliquota, double aliquotaEstadoOrigem,
                        double aliquotaICMSInterno, double liberaBase, double baseDiferencialAliquota)
{
    auto q = consulta(QStringLiteral("SELECT /*PRG #1754*/ novra_mat.pkg_item_entrada.calcula_base_dif_aliquota(:p_forma_calculo_difal, :p_valor_mercadoria,\n"
                                     "       :p_diferencial_aliquota, :p_aliquota_estado_origem, :p_aliquota_icms_interno, :p_libera_base_dif_aliquota,\n"
                                     "       :p_base_diferencial_aliquota) FROM dual"),
                      {{QStringLiteral("p_forma_calculo_difal"), forma},
                       {QStringLiteral("p_valor_mercadoria"), valorMercadoria},
                       {QStringLiteral("p_diferencial_aliquota"), diferencialAliquota},
                       {QStringLiteral("p_aliquota_estado_origem"), aliquotaEstadoOrigem},
                       {QStringLiteral("p_aliquota_icms_interno"), aliquotaICMSInterno},
                       {QStringLiteral("p_libera_base_dif_aliquota"), liberaBase},
                       {QStringLiteral("p_base_diferencial_aliquota"), baseDiferencialAliquota}});
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// The package function takes the base before the differential and the internal rate before the
// origin rate, unlike this signature. Binding by name puts each value in its place, so check the
// names when changing either list.
double CalculaValorDIFAL(const QString &forma, double valorMercadoria, double diferencialAliquota, double aliquotaEstadoOrigem,
                         double aliquotaICMSInterno, double baseDiferencialAliquota)
{
    auto q = consulta(QStringLiteral("SELECT /*PRG #1754*/ novra_mat.pkg_item_entrada.calcula_valor_dif_aliquota(:p_forma_calculo_difal, :p_valor_mercadoria,\n"
                                     "       :p_base_diferencial_aliquota, :p_diferencial_aliquota, :p_aliquota_icms_interno, :p_aliquota_estado_origem)\n"
                                     "  FROM dual"),
                      {{QStringLiteral("p_forma_calculo_difal"), forma},
                       {QStringLiteral("p_valor_mercadoria"), valorMercadoria},
                       {QStringLiteral("p_base_diferencial_aliquota"), baseDiferencialAliquota},
                       {QStringLiteral("p_diferencial_aliquota"), diferencialAliquota},
                       {QStringLiteral("p_aliquota_icms_interno"), aliquotaICMSInterno},
                       {QStringLiteral("p_aliquota_estado_origem"), aliquotaEstadoOrigem}});
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Computes the base first, as the value depends on it. baseAtual is the base already on the item
// and arrives by value, so clearing base does not disturb it even if the caller passes the same
// variable for both.
void CalculaDIFAL(const QString &forma, double &valor, double &base, double valorMercadoria, double diferencialAliquota, double aliquotaEstadoOrigem,
                  double aliquotaICMSInterno, double liberaBase, double baseAtual)
{
    // Cleared up front so that both outputs are 0 if the first calculation throws.
    valor = 0;
    base = 0;
    base = CalculaBaseDIFAL(forma, valorMercadoria, diferencialAliquota, aliquotaEstadoOrigem, aliquotaICMSInterno, liberaBase, baseAtual);
    valor = CalculaValorDIFAL(forma, valorMercadoria, diferencialAliquota, aliquotaEstadoOrigem, aliquotaICMSInterno, base);
}

// Lets the amount be typed exactly while the box is ticked. Unlike configuraCaixa it does not
// touch the box, and without either control it changes nothing; the result is true in all cases.
bool ConfiguraCampoLiberado(TDBEdit *edit, TDBCheckBox *chk)
{
    if (!chk || !edit)
        return true;
    edit->SetReadOnly(!chk->isChecked());
    mostraLiberado(edit, chk->isChecked());
    return true;
}

// Opens the ISS amount for typing only if base and rate are both above zero and the box is ticked.
// With base 500 and rate 0 the box is disabled and unticked and the amount is read-only. The
// result is always true.
bool ConfiguraCampoLiberadoISS(TDBEdit *edBase, TDBEdit *edAliquota, TDBEdit *edValor, TDBCheckBox *chk)
{
    if (!chk)
        return true;
    const bool informado = valor(edBase) > 0 && valor(edAliquota) > 0;
    configuraCaixa(chk, informado);
    // Read after configuraCaixa, which may just have cleared the tick.
    const bool libera = chk->isChecked() && informado;
    mostraLiberado(edValor, libera);
    if (edValor)
        edValor->SetReadOnly(!libera);
    return true;
}
