// The item editor's CFOP and ICMS situation, and the recomputation of the item's taxes that every
// value and tax field ends with.
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/VerificacoesImpostoItem.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA_Fiscal.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

namespace {

// A code can have several rows, and the ORDER BY puts the 'E' row first, so callers that read only
// the first row get the entry operation when there is one. Callers read the columns by position: 0
// is the type, 1 the description.
const QString kNatureza = QStringLiteral("SELECT /*PRG #1757*/ N.TIPO_NATUREZA, N.DESCRICAO NOME FROM NOVRA_MAT.NATUREZA_OPERACAO N\n"
                                         " WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP ORDER BY CASE WHEN N.OPERACAO = 'E' THEN 0 ELSE 1 END");

// The system's inactive-border colour, which the locked tax edits take.
const QColor clInactiveBorder(212, 208, 200);

// A null widget is accepted because callers pass the results of lookups by field or object name,
// which may find nothing. Read-only is a separate state that this leaves alone, so a caller that
// opens a read-only edit must lift that too.
void pinta(QWidget *w, bool on, const QColor &desligado = clInactiveBorder)
{
    if (!w)
        return;
    w->setEnabled(on);
    SetColor(w, on ? clr::clWhite : desligado);
}

void erroCfop(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

// Asked for anew on each call, so no pointer to the note's dataset is kept here after the note
// form is gone.
TDataSet *notaDetalhe() { return F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->MainTable : nullptr; }

QVariant daNota(const char *c)
{
    TDataSet *n = notaDetalhe();
    TField *f = n ? n->FindField(QString::fromLatin1(c)) : nullptr;
    return f ? f->Value() : QVariant();
}

int paisEmpresa() { return ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt(); }

// Decides whether escreve has anything to write. A Null field against the number 0 is equal, a
// stored 0 against Null is a change, and 10.0 against 10.0000000001 is equal within the 1e-9
// tolerance.
bool igual(TField *f, const QVariant &v)
{
    bool numero = false;
    const double d = v.toDouble(&numero);
    // An empty amount zeroed stays as it is: both read as 0 everywhere.
    if (f->IsNull() && !v.isNull() && numero && v.typeId() != QMetaType::QString && d == 0)
        return true;
    if (f->IsNull() || v.isNull())
        return f->IsNull() && v.isNull();
    if (numero && v.typeId() != QMetaType::QString)
        return qAbs(f->AsFloat() - d) < 1e-9;
    return f->AsString() == v.toString();
}

// A field written only when its value changes: a recomputation that finds the item right leaves
// it unmodified, so the editor's close asks nothing.
void escreve(TDataSet *item, const char *c, const QVariant &v)
{
    TField *f = item->FieldByName(QString::fromLatin1(c));
    if (igual(f, v))
        return;
    // An item being inserted stays in insert state; only one that is merely being browsed is put
    // into edit, and only once a real difference has been found.
    if (item->State() != TDataSetState::dsEdit && item->State() != TDataSetState::dsInsert)
        item->Edit();
    f->SetValue(v);
}

}  // namespace

// The opening only lays the edits out by the stored situations: the item keeps what was stored,
// so an untouched item closes without asking to save.
void TF_Nota_Entrada_Detalhe_Item_Novo::escreveItem(const char *c, const QVariant &v)
{
    // Handlers can run their full logic while the item opens, because their writes end here. Code
    // that calls SetValue on a field directly bypasses this guard and must put the dataset into
    // edit itself.
    if (!m_abrindo)
        escreve(MainTableItem, c, v);
}

// Must run before the first DBEdit18Exit, which closes, fills and opens Q_BaseCreditoCFOP without
// checking that it exists.
void TF_Nota_Entrada_Detalhe_Item_Novo::ligaTributacao()
{
    // Selecting from DUAL gives at most one row, with the lowest code where a CFOP has several.
    // The two codes are looked up independently, so one can be Null while the other is filled; the
    // row disappears only when both are Null. DBEdit18Exit therefore tests for an empty result and
    // for each code.
    Q_BaseCreditoCFOP = NovaQuery(this, QStringLiteral("Q_BaseCreditoCFOP"),
                                  QStringLiteral("SELECT /*PRG# 6775*/ X.CODIGO_BASE_CREDITO, BC.DESCRICAO DESCRICAO_BASE_CREDITO,\n"
                                                 "       X.CODIGO_TIPO_CREDITO, TC.DESCRICAO DESCRICAO_TIPO_CREDITO\n"
                                                 "  FROM (SELECT (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM NOVRA_FIS.BASE_CREDITO_CFOP B\n"
                                                 "                 WHERE B.CODIGO_NATUREZA_OPERACAO = :CFOP) CODIGO_BASE_CREDITO,\n"
                                                 "               (SELECT MIN(T.CODIGO_CREDITO) FROM NOVRA_FIS.TIPO_CREDITO_CFOP T\n"
                                                 "                 WHERE T.CODIGO_NATUREZA_OPERACAO = :CFOP) CODIGO_TIPO_CREDITO\n"
                                                 "          FROM DUAL) X\n"
                                                 "  LEFT JOIN NOVRA_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_BASE_CREDITO = X.CODIGO_BASE_CREDITO\n"
                                                 "  LEFT JOIN NOVRA_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_CREDITO = X.CODIGO_TIPO_CREDITO\n"
                                                 " WHERE X.CODIGO_BASE_CREDITO IS NOT NULL OR X.CODIGO_TIPO_CREDITO IS NOT NULL"));
    DBEdit18->OnEnter = [this](QObject *s) { DBEdit18Enter(s); };
    DBEdit18->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers m) { DBEdit18KeyDown(s, key, m); };
    b_cfop->OnClick = [this](QObject *s) { b_cfopClick(s); };
    DBEdit20->OnEnter = [this](QObject *s) { DBEdit20Enter(s); };
    DBEdit20->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers m) { DBEdit20KeyDown(s, key, m); };
    DBEdit20->OnKeyPress = [this](QObject *s, QChar &key) { DBEdit20KeyPress(s, key); };
    PageControl4->OnChange = [this](QObject *s) { PageControl4Change(s); };
    btnVisualizaRegrasImpostos->OnClick = [this](QObject *s) { btnVisualizaRegrasImpostosClick(s); };
    // The ICMS of the fiscal books' observations, under its box on the ICMS page.
    TFormBuilder o(TabSheet10);
    DBEditCSTOBS = o.Campo(QStringLiteral("CST Obs."), "DBEditCSTOBS", "IMPRIME_OBS_CST_ICMS_NOTA", 40);
    b_cst_obsicms = o.Lupa("b_cst_obsicms");
    DBTextCSTOBS = o.Texto("DBTextCSTOBS", "DESC_CST_OBS_ICMS", 3);
    o.Linha();
    // No pointers are kept to these four edits. HabilitaObservacaoLivros finds them by their bound
    // field names, so a field renamed here has to be renamed there too.
    o.Campo(QStringLiteral("Base Obs."), "DBEditBaseOBS", "IMPRIME_OBS_BASE_CALCULO_ICMS", 80);
    o.Campo(QStringLiteral("% Redução Obs."), "DBEditReducaoOBS", "IMPRIME_OBS_ALIQUOTA_REDUCAO", 60);
    o.Campo(QStringLiteral("% ICMS Obs."), "DBEditAliquotaOBS", "IMPRIME_OBS_ALIQUOTA_ICMS", 60);
    o.Campo(QStringLiteral("Valor ICMS Obs."), "DBEditValorOBS", "IMPRIME_OBS_VALOR_ICMS", 80);
    b_cst_obsicms->OnClick = [this](QObject *s) { b_cst_obsicmsClick(s); };
    DBEditCSTOBS->OnExit = [this](QObject *s) { DBEditCSTOBSExit(s); };
}

// ---- CFOP -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Enter(QObject *) { Cfop_Old = valor("CODIGO_NATUREZA_OPERACAO"); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18KeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // The form hands a control the virtual-key code.
    if (key == VK_F3 && b_cfop->isEnabled()) {
        // Zeroing the key marks F3 as handled before the search window opens. The test on the
        // button makes the shortcut unavailable whenever the button is.
        key = 0;
        b_cfop->Click();
    }
}

// Offers only the entry operations that DBEdit18Exit would accept for this note. With the company
// in SP, a supplier in SP gets 'DE', one in RJ gets 'FE' and one in 'EX' gets 'EI'. A freight note
// gets every entry operation, since its type isn't checked on exit either.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_cfopClick(QObject *)
{
    // The edit takes the focus before anything is written: DBEdit18Enter records Cfop_Old on
    // entry, and DBEdit18Exit needs the code from before the choice to see a change.
    FocaControle(DBEdit18);
    QString filtro;
    if (daNota("EH_FRETE").toInt() == 1)
        filtro = QStringLiteral("N.OPERACAO = 'E'");
    else if (daNota("UF_EMPRESA").toString() == daNota("UF_CLIENTE_FORNECEDOR").toString())
        filtro = QStringLiteral("N.TIPO_NATUREZA = 'DE' AND N.OPERACAO = 'E'");
    else if (daNota("UF_CLIENTE_FORNECEDOR").toString() != QLatin1String("EX"))
        filtro = QStringLiteral("N.TIPO_NATUREZA = 'FE' AND N.OPERACAO = 'E'");
    else
        filtro = QStringLiteral("N.TIPO_NATUREZA = 'EI' AND N.OPERACAO = 'E'");
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1757*/ N.DESCRICAO \"Descrição\", N.CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                                                              "  FROM NOVRA_MAT.NATUREZA_OPERACAO N WHERE ")
                                                   + filtro + QStringLiteral(" ORDER BY N.DESCRICAO"),
                                               2, 1, 1, pgWordSearch);
    // A Null result means nothing was chosen, so the item isn't even put into edit.
    if (v.isNull() || !MainTableItem)
        return;
    if (!editando())
        MainTableItem->Edit();
    campo("CODIGO_NATUREZA_OPERACAO")->SetValue(v);
    // Setting the field doesn't leave the edit, so the exit logic is called by hand to check the
    // chosen code and fill what depends on it.
    DBEdit18Exit(b_cfop);
}

// Checks the CFOP against the credit tables and the states of the note, fills the credit codes and
// the description, then recomputes the item. Each failed check ends in Abort, which leaves by
// exception, so the lines after a call to para can rely on the check having passed.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(QObject *)
{
    if (!MainTableItem)
        return;
    // The DIFAL page follows the CFOP also when the exit stops.
    struct Difal {
        TF_Nota_Entrada_Detalhe_Item_Novo *e;
        // The destructor runs on a normal return and while Abort unwinds the stack. Destructors
        // are noexcept by default, so an exception escaping AjustaAbaDifal here would end the
        // program.
        ~Difal() { e->AjustaAbaDifal(); }
    } difal{this};
    CFOP_new = valor("CODIGO_NATUREZA_OPERACAO");
    // Gives the focus back and stops the exit. An empty text stops it without a message from here,
    // as used after ValidaCFOPEntrada.
    auto para = [this](const QString &texto) {
        if (!texto.isEmpty())
            erroCfop(texto);
        FocaControle(DBEdit18);
        Abort();
    };
    // A CFOP of blanks only is turned into Null before stopping, so no whitespace code stays on
    // the item. This way out shows no message and doesn't move the focus.
    if (campo("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed().isEmpty()) {
        if (!campo("CODIGO_NATUREZA_OPERACAO")->IsNull())
            escreveItem("CODIGO_NATUREZA_OPERACAO", QVariant());
        Abort();
    }
    // For a company in this country the credit parameters and the state checks are skipped. The
    // CFOP must still exist in the table, and its description is still filled in.
    const bool iva = paisEmpresa() == 5860;
    if (!iva) {
        if (!ValidaCFOPEntrada(CFOP_new))
            para(QString());
        Q_BaseCreditoCFOP->Close();
        Q_BaseCreditoCFOP->ParamByName(QStringLiteral("CFOP"))->SetAsFloat(CFOP_new);
        Q_BaseCreditoCFOP->Open();
        auto q = [this](const char *c) { return Q_BaseCreditoCFOP->FieldByName(QString::fromLatin1(c)); };
        // Half a configuration is refused like none at all: a CFOP with a credit base but no
        // credit type clears all four credit fields and stops, so codes from a previous CFOP don't
        // stay beside the new one.
        if (Q_BaseCreditoCFOP->IsEmpty() || q("CODIGO_BASE_CREDITO")->IsNull() || q("CODIGO_TIPO_CREDITO")->IsNull()) {
            for (const char *c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
                escreveItem(c, QVariant());
            para(QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de Operação, para o CFOP ")
                 + campo("CODIGO_NATUREZA_OPERACAO")->AsString() + QStringLiteral("! Por favor, verifique!"));
        }
        // When the CFOP is the same as on entry, codes already on the item are kept and only a
        // Null one is filled, so passing through the edit doesn't overwrite a credit code chosen
        // for this item. Base and type are judged separately.
        const bool mudou = Cfop_Old != CFOP_new;
        if (mudou || campo("CODIGO_BASE_CREDITO")->IsNull()) {
            escreveItem("CODIGO_BASE_CREDITO", q("CODIGO_BASE_CREDITO")->Value());
            escreveItem("DESCRICAO_BASE_CREDITO", q("DESCRICAO_BASE_CREDITO")->Value());
        }
        if (mudou || campo("CODIGO_TIPO_CREDITO")->IsNull()) {
            escreveItem("CODIGO_TIPO_CREDITO", q("CODIGO_TIPO_CREDITO")->Value());
            escreveItem("DESCRICAO_TIPO_CREDITO", q("DESCRICAO_TIPO_CREDITO")->Value());
        }
    }
    if (!campo("CODIGO_NATUREZA_OPERACAO")->IsNull()) {
        auto n = NovaConsulta(kNatureza);
        n->ParamByName(QStringLiteral("CFOP"))->SetAsFloat(CFOP_new);
        n->Open();
        if (n->IsEmpty())
            para(QStringLiteral("CFOP inexistente !"));
        // A freight note skips the whole block: neither the state checks nor the writing of the
        // description take place for it.
        if (daNota("EH_FRETE").toInt() == 0) {
            const QString tipo = n->Fields(0)->AsString().trimmed();
            const QString ufEmpresa = daNota("UF_EMPRESA").toString(), ufParte = daNota("UF_CLIENTE_FORNECEDOR").toString();
            if (!iva) {
                // The party's state decides the type required. Company SP with party SP needs
                // 'DE', with RJ 'FE', with 'EX' 'EI'. The last test leaves 'EX' out so that a
                // foreign party gets the import message and not the out-of-state one.
                if (ufEmpresa == ufParte && tipo != QLatin1String("DE"))
                    para(QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!"));
                if (ufParte == QLatin1String("EX") && tipo != QLatin1String("EI"))
                    para(QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !"));
                if (ufEmpresa != ufParte && tipo != QLatin1String("FE") && ufParte != QLatin1String("EX"))
                    para(QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!"));
            }
            escreveItem("DESCRICAO_NATUREZA_OPERACAO", n->Fields(1)->Value());
        }
    }
    // Reached only when no check has stopped the exit, so the recomputation starts from an
    // accepted CFOP with its credit codes in place.
    Valor_Unitario();
}

// Shows the DIFAL page for codes starting with 2 or 3: 2102 shows it, 1102 hides it. A blank code
// or a closed dataset hides it as well.
void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaAbaDifal()
{
    const QString cfop = MainTableItem && MainTableItem->Active() ? campo("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed() : QString();
    const bool difal = cfop.startsWith(QLatin1Char('2')) || cfop.startsWith(QLatin1Char('3'));
    TabDIFAL->setEnabled(difal);
    TabDIFAL->SetTabVisible(difal);
}

// ---- ICMS situation ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Enter(QObject *) { sit_trib_Old = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // Unlike the CFOP button, this one is tested for null before its state is read, so F3 does
    // nothing when the button doesn't exist.
    if (key == VK_F3 && b_STributaria && b_STributaria->isEnabled()) {
        key = 0;
        b_STributaria->Click();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyPress(QObject *, QChar &key)
{
    // Character 8 is the backspace, which must pass or typed digits couldn't be removed. Any other
    // non-digit becomes a null character.
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QChar(8))
        key = QChar();
}

namespace {

// The ICMS situations in the word search: the chosen code, Null when cancelled.
QVariant pesquisaSituacaoIcms()
{
    return F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1757*/ S.DESCRICAO \"Descrição\", S.CODIGO_SITUACAO_TRIBUTARIA \"Código\"\n"
                                                  "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA S ORDER BY S.DESCRICAO"),
                                   2, 1, 1, pgWordSearch);
}

// Serves both the item's own situation and the one printed in the book observations. A code
// without a row gives an empty text, not an error.
QString descricaoSituacaoIcms(const QString &cst)
{
    return BuscaValor(QStringLiteral("NOVRA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), cst)
        .toString();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::b_STributariaClick(QObject *)
{
    // As with the CFOP, focus comes first so that DBEdit20Enter can keep the previous situation in
    // sit_trib_Old; the exit called at the end compares against it.
    FocaControle(DBEdit20);
    const QVariant v = pesquisaSituacaoIcms();
    if (v.isNull() || !MainTableItem)
        return;
    if (!editando())
        MainTableItem->Edit();
    campo("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(v);
    DBEdit20Exit(b_STributaria);
}

namespace {

// Returned as text so that callers can tell type "1" from no type at all. A blank or unknown code
// gives an empty string, which counts as not "1" and becomes 0 in V_CodigoTipoTributacao.
QString tipoTributacaoIcms(const QString &cst)
{
    if (cst.trimmed().isEmpty())
        return QString();
    return BuscaValor(QStringLiteral("NOVRA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("CODIGO_TIPO_TRIBUTACAO"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
                      QString(), cst)
        .toString()
        .trimmed();
}

}  // namespace

// Validates the ICMS situation, opens or locks what depends on it, then recomputes taxes, cost and
// DIFAL. The steps that compare old and new situation must stay before verifica_situacao, because
// that method overwrites sit_trib_Old with the new one.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit(QObject *)
{
    if (!MainTableItem)
        return;
    auto categoria = [this](const char *c) {
        return Q_Categoria->Active() && !Q_Categoria->IsEmpty() ? Q_Categoria->FieldByName(QString::fromLatin1(c))->AsFloat() : 0.0;
    };
    // An emptied situation only loses its description. The method returns before any
    // recomputation, so the tax values stay as they were.
    if (campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString().trimmed().isEmpty()) {
        escreveItem("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        return;
    }
    sit_trib_New = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    const bool mudou = sit_trib_New != sit_trib_Old;
    if (mudou) {
        // A changed situation withdraws the release given for the ICMS value under the previous
        // one. With the box already clear there is no flag to reset, so its click handler is run
        // directly instead.
        if (chkLiberadoICMS->isChecked()) {
            escreveItem("LIBERADO_VALOR_ICMS_NFE1", 0);
        } else {
            chkLiberadoICMSClick(chkLiberadoICMS);
        }
    }
    const double transferencia = categoria("NOTA_TRANSFERENCIA_ICMS"), especial = categoria("POSSUI_REGIME_ESPECIAL");
    // Either category flag together with situation 090 bypasses ValidaSituacaoTributariaICMS
    // altogether. The comparison is on text, so "90" doesn't match. verifica_situacao tests the
    // same condition, and the two must stay in step.
    const bool regraTransferencia = (transferencia == 1 || especial == 1) && sit_trib_New.trimmed() == QLatin1String("090");
    if (regraTransferencia) {
        // In automatic mode the entry rules supply the rate, so the edits are opened for typing
        // only outside it.
        if (!vImpostoEntradaAutomatico) {
            vHabilitaCheck = true;
            pinta(edAliquotaICMS, true);
            edAliquotaICMS->SetReadOnly(false);
            if (auto *base = findChild<TDBEdit *>(QStringLiteral("DBEditBaseICMS"))) {
                pinta(base, true);
                base->SetReadOnly(false);
            }
        }
    } else if (!ValidaSituacaoTributariaICMS(sit_trib_New, false, edAliquotaICMS, transferencia, edValorICMS, chkLiberadoICMS,
                                             daNota("SEQUENCIAL_CATEGORIA_ENTRADA").toString(), especial)) {
        vHabilitaCheck = false;
        // A refused situation normally ends here, with description, type and taxes not updated.
        // The page is brought forward before the focus call because a control on a hidden page
        // can't take focus. For the one country code excepted here, the method goes on despite the
        // refusal.
        if (paisEmpresa() != 5860) {
            PageControl4->SetActivePage(TabSheet10);
            FocaControle(DBEdit20);
            return;
        }
    }
    HabilitaDesoneracao(int(especial));
    escreveItem("DESCRICAO_SITUACAO_TRIBUTARIA", descricaoSituacaoIcms(sit_trib_New));
    // The text is compared with the old type below, while its number is kept in
    // V_CodigoTipoTributacao, which AtualizaIcmsDestacado reads later to decide whether to copy
    // the ICMS value.
    const QString tipoNovo = tipoTributacaoIcms(sit_trib_New);
    bool numerico = false;
    V_CodigoTipoTributacao = tipoNovo.toInt(&numerico);
    if (!numerico)
        V_CodigoTipoTributacao = 0;
    // 6: the book-observation box
    if (daNota("SITUACAO").toString().left(1).toUpper() == QLatin1String("F")) {
        // verifica_situacao leaves such a note alone too, so the box is locked rather than left to
        // change an item that won't be recomputed.
        dbCheckImprimeObsLivros->setEnabled(false);
    } else {
        dbCheckImprimeObsLivros->setEnabled(!vHabilitaCheck);
        if (mudou) {
            if (sit_trib_Old.trimmed().isEmpty()) {
                dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
            } else {
                const QString tipoVelho = tipoTributacaoIcms(sit_trib_Old);
                // Only a move into or out of type 1 touches the observations. Moving into type 1
                // sets the flag to 1, or to 0 when vHabilitaCheck is on; moving out applies the
                // box's current state again. Moving between two other types, or from one type 1
                // situation to another, leaves them as they are.
                if (tipoVelho != QLatin1String("1") && tipoNovo == QLatin1String("1"))
                    escreveItem("IMPRIME_OBS_LIVROS", vHabilitaCheck ? 0 : 1);
                else if (tipoVelho == QLatin1String("1") && tipoNovo != QLatin1String("1"))
                    dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
            }
        }
    }
    // Has to come before the recomputation: verifica_situacao takes a stated ICMS above zero out
    // of the PIS/COFINS bases, and the amount stated under the old situation must not be used for
    // the new one.
    if (mudou)
        escreveItem("VALOR_ICMS_DESTACADO_NFE", 0);
    // Of the update flags only the ICMS value's can be true here, and it is false while the
    // release box is checked, so a released value isn't replaced. The PIS situation is passed for
    // both PIS and COFINS.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      false, !chkLiberadoICMS->isChecked(), false, false, false, false, false, false, false, false);
    // The opening shows the stored cost: recomputing it there would mark an untouched item as
    // changed, and its close would ask to save.
    if (!m_abrindo)
        Valor_Unitario();
    RecalculaDiferencialAliquota();
    HabilitaIcmsDestacado(V_CodigoTipoTributacao);
}

// ---- The recomputation ------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::BuscaBaseICMS()
{
    // True means the ICMS base may be replaced by the calculated one. An import or complement note
    // gives false, and verifica_situacao then keeps a base that isn't zero. A note with no row in
    // the database gives true.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(C.IMPORTACAO, 0), NVL(C.NOTA_COMPLEMENTO, 0) FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                         "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q->ParamByName(QStringLiteral("NOTA"))->SetValue(daNota("SEQUENCIAL_NOTA_ENTRADA"));
    q->Open();
    return q->IsEmpty() || (q->Fields(0)->AsInteger() != 1 && q->Fields(1)->AsInteger() != 1);
}

// The flags say which bases and values may be overwritten; locks, and the zeroing of fields a
// situation rules out, happen regardless of them. Order matters: the ICMS step settles the
// expenses and discount that the later bases use, bases come before the values computed from them,
// and the exemption comes last because it replaces the ICMS value.
void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(const QString &situacao_icms, const QString &situacao_ipi, const QString &situacao_pis_cofins,
                                                          bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                                                          bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                                                          bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao)
{
    if (!executaVerificaSituacao || !MainTableItem || !MainTableItem->Active())
        return;
    if (daNota("SITUACAO").toString().left(1).toUpper() == QLatin1String("F"))
        return;
    auto categoria = [this](const char *c) {
        return Q_Categoria->Active() && !Q_Categoria->IsEmpty() ? Q_Categoria->FieldByName(QString::fromLatin1(c))->AsFloat() : 0.0;
    };
    auto poe = [this](const char *c, const QVariant &v) { escreveItem(c, v); };
    // Finds an edit by its bound field, ignoring case, and returns the first match. With no match
    // it returns null, which pinta ignores.
    auto edit = [this](const char *c) -> TDBEdit * {
        for (TDBEdit *e : findChildren<TDBEdit *>())
            if (e->DataLink.FieldName().compare(QString::fromLatin1(c), Qt::CaseInsensitive) == 0)
                return e;
        return nullptr;
    };
    const bool automatico = vImpostoEntradaAutomatico;
    const bool transferencia = (categoria("NOTA_TRANSFERENCIA_ICMS") == 1 || categoria("POSSUI_REGIME_ESPECIAL") == 1)
                               && campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString().trimmed() == QLatin1String("090");
    // 1-2
    const double aliquotaPadrao = transferencia ? aliq_New : 0;
    // These zeros stand for a situation that has no row. Type 0 is not 1, so an unknown code is
    // treated as untaxed: its rates are zeroed and no credit box is ticked for it.
    int tipoIcms = 0, substituicao = 0, tipoReducao = 0, diferimento = 0, tipoIpi = 0, tipoPisCofins = 0, custoPisCofins = 0;
    {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(S.CODIGO_TIPO_TRIBUTACAO, 0), NVL(S.SUBSTITUICAO_TRIBUTARIA, 0),\n"
                                             "       NVL(S.CODIGO_TIPO_REDUCAO, 0), NVL(S.DIFERIMENTO, 0)\n"
                                             "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"));
        q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(situacao_icms);
        q->Open();
        if (!q->IsEmpty()) {
            tipoIcms = q->Fields(0)->AsInteger();
            substituicao = q->Fields(1)->AsInteger();
            tipoReducao = q->Fields(2)->AsInteger();
            diferimento = q->Fields(3)->AsInteger();
        }
        auto p = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(S.CODIGO_TIPO_TRIBUTACAO, 0) FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI S\n"
                                             " WHERE S.CODIGO_SITUACAO_IPI = :CODIGO ORDER BY CASE WHEN S.OPERACAO = 'E' THEN 0 ELSE 1 END"));
        p->ParamByName(QStringLiteral("CODIGO"))->SetAsString(situacao_ipi);
        p->Open();
        if (!p->IsEmpty())
            tipoIpi = p->Fields(0)->AsInteger();
        auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(S.CODIGO_TIPO_TRIBUTACAO, 0), NVL(S.INCIDE_CUSTO_MEDIO, 0)\n"
                                             "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S\n"
                                             " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO ORDER BY CASE WHEN S.OPERACAO = 'E' THEN 0 ELSE 1 END"));
        c->ParamByName(QStringLiteral("CODIGO"))->SetAsString(situacao_pis_cofins);
        c->Open();
        if (!c->IsEmpty()) {
            tipoPisCofins = c->Fields(0)->AsInteger();
            custoPisCofins = c->Fields(1)->AsInteger();
        }
    }
    // 3
    QString tipoNatureza;
    // Without a CFOP the type stays empty, which isn't 'FE', so the DIFAL base and its release box
    // are locked.
    if (!campo("CODIGO_NATUREZA_OPERACAO")->IsNull()) {
        auto n = NovaConsulta(kNatureza);
        n->ParamByName(QStringLiteral("CFOP"))->SetAsFloat(valor("CODIGO_NATUREZA_OPERACAO"));
        n->Open();
        if (!n->IsEmpty())
            tipoNatureza = n->Fields(0)->AsString().trimmed();
    }
    const bool fe = tipoNatureza == QLatin1String("FE");
    // 4: the DIFAL group
    if (!automatico) {
        pinta(edit("DIFERENCIAL_ALIQUOTA"), false);
        pinta(edit("ALIQUOTA_ICMS_INTERNO"), fe);
        pinta(edit("ALIQUOTA_ESTADO_ORIGEM"), fe);
    }
    pinta(edit("BASE_DIFERENCIAL_ALIQUOTA"), fe);
    pinta(CKLIBERABASEDIF, fe);
    // 5: the reduction
    if (!automatico) {
        TDBEdit *reducao = edit("REDUCAO_ICMS");
        // Three cases. Any type but 1 locks the reduction, zeroes it and sets the rate to 0, or to
        // aliq_New under the transfer rule. Type 1 with a reduction type opens the edit and keeps
        // its value. Type 1 without one locks and zeroes it but keeps the rate. This comes before
        // the ICMS calculation, which reads both fields back.
        if (tipoIcms != 1) {
            pinta(reducao, false);
            poe("ICMS", aliquotaPadrao);
            poe("REDUCAO_ICMS", 0);
        } else if (tipoReducao != 0) {
            pinta(reducao, true);
        } else {
            pinta(reducao, false);
            poe("REDUCAO_ICMS", 0);
        }
    }
    // 6: the two ICMS-ST groups
    const bool st = substituicao == 1;
    // The ICMS-ST group and the withheld ICMS-ST group exclude each other: a situation with
    // substitution opens the first and clears the format, base and rates of the second, and one
    // without does the reverse.
    for (const char *c : {"BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST"})
        pinta(edit(c), st);
    if (!automatico)
        for (const char *c : {"ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
            pinta(edit(c), st);
    pinta(DBLCBFormatoICMSST, !st);
    pinta(edit("VALOR_ICMS_ST_RETIDO"), !st);
    if (st) {
        poe("FORMATO_ICMS_ST_RETIDO", QVariant());
        for (const char *c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"}) {
            pinta(edit(c), false);
            poe(c, 0);
        }
    } else {
        for (const char *c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
            poe(c, 0);
        // Only formats 1 and 2 open the base and rates of the withheld ICMS-ST; a blank format
        // keeps them locked.
        const QString formato = campo("FORMATO_ICMS_ST_RETIDO")->AsString().trimmed();
        const bool retido = formato == QLatin1String("1") || formato == QLatin1String("2");
        for (const char *c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            pinta(edit(c), retido);
        if (retido && valor("VALOR_ICMS_ST_RETIDO") == 0)
            poe("VALOR_ICMS_ST", 0);
        // Overrides the opening done a few lines above, so the withheld value can be typed only
        // when there is no substitution and the format is 1 or 2.
        if (!retido)
            pinta(edit("VALOR_ICMS_ST_RETIDO"), false);
    }
    // 7
    if (TDBEdit *diferido = edit("ICMS_DIFERIDO"))
        HabilitaCampoDiferimento(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), diferido, diferimento);
    // 8: ICMS
    double despesas = 0, desconto = 0;
    // When CREDITO_CIAP isn't zero the whole ICMS step is skipped, and despesas and desconto stay
    // 0. The later bases are then built without the item's expenses and discount.
    if (daNota("CREDITO_CIAP").toDouble() == 0) {
        TDBEdit *descontoNotaEdit = F_Nota_Entrada_Detalhe_Novo->DBEdtDescontos;
        // The note's discount counts only while its edit is enabled; an amount left behind in a
        // disabled edit is passed as 0.
        const double descontoNota = descontoNotaEdit && descontoNotaEdit->isEnabled() && daNota("DESCONTOS").toDouble() != 0 ? daNota("DESCONTOS").toDouble() : 0;
        // These locals take the item's current values into the calculation and bring its results
        // back. The item itself changes only through the poe calls below, which apply their own
        // conditions.
        double aliquota = valor("ICMS"), reducao = valor("REDUCAO_ICMS"), base = valor("BASE_CALCULO_ICMS");
        double descontoItem = valor("DESCONTO_NOTA"), despesasItem = valor("DESPESAS_ACESSORIAS"), valorIcms = valor("VALOR_ICMS_NFE");
        const double baseAntes = base;
        // The type of the situation just read: the stored one is still the previous situation's.
        CalculaICMSItemEntrada(aliquota, reducao, base, descontoNota, valor("VALOR_MERCADORIA"), daNota("TOTAL_PRODUTOS").toDouble() + daNota("VALOR_SERVICO").toDouble(),
                               daNota("DESPESAS_ACESSORIAS").toDouble(), valor("VALOR_FRETE"), valor("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? valor("VALOR_IPI") : 0,
                               tipoIcms, 1, descontoItem, despesasItem, valorIcms, atualiza_base ? 1 : 0, 1, daNota("SEQUENCIAL_NOTA_ENTRADA").toDouble(),
                               valor("SEQUENCIAL_ITEM_ENTRADA"), cbNaoConsideraDesconto->isChecked() ? 1 : 0, transferencia ? 1 : 0, valor("ICMS_DIFERIDO"));
        // In automatic mode the rules own the rate and the reduction.
        if (!automatico) {
            poe("ICMS", aliquota);
            poe("REDUCAO_ICMS", reducao);
        }
        // On an import or complement note a base of 500 stays 500 whatever was calculated, but a
        // base of 0 is filled. baseAntes holds the value from before the call, since base has been
        // through the calculation by now.
        if (BuscaBaseICMS() || baseAntes == 0)
            poe("BASE_CALCULO_ICMS", base);
        if (atualiza_valor_imposto)
            poe("VALOR_ICMS_NFE", valorIcms);
        poe("DESPESAS_ACESSORIAS", despesasItem);
        poe("DESCONTO_NOTA", descontoItem);
        poe("CODIGO_TIPO_TRIBUTACAO", tipoIcms);
        // Read back from the item rather than taken from the locals. While the item opens, the
        // writes are suppressed, so the later steps work with the stored amounts.
        despesas = valor("DESPESAS_ACESSORIAS");
        desconto = valor("DESCONTO_NOTA");
        VerificaRecalculoDifal();
    }
    // 9: IPI
    const bool semDesconto = cbNaoConsideraDesconto->isChecked();
    // The box takes the discount out of the IPI and ISS bases but not the PIS/COFINS ones. With
    // goods 1000, expenses 50, discount 100 and freight 30, the IPI base is 980, or 1080 with the
    // box checked; the PIS/COFINS bases are 980 either way.
    const double descontoImposto = semDesconto ? 0 : desconto;
    if (tipoIpi == 1) {
        if (atualiza_base_ipi)
            poe("BASE_CALCULO_IPI", valor("VALOR_MERCADORIA") + despesas - descontoImposto + valor("VALOR_FRETE"));
        // Uses the base as it stands on the item, whether just written or kept from before. At a
        // rate of 10, a base of 980 gives 98.
        if (atualiza_valor_ipi)
            poe("VALOR_IPI_NFE", valor("IPI") * valor("BASE_CALCULO_IPI") / 100);
    } else {
        // A type other than 1 loses its rate even when no IPI flag is set. Its base, when
        // refreshed, also includes VALOR_IPI, which the base for type 1 leaves out.
        poe("IPI", 0);
        if (atualiza_base_ipi)
            poe("BASE_CALCULO_IPI", valor("VALOR_MERCADORIA") + despesas - descontoImposto + valor("VALOR_IPI") + valor("VALOR_FRETE"));
        if (atualiza_valor_ipi)
            poe("VALOR_IPI_NFE", 0);
    }
    // 10: PIS/COFINS bases, always net of the discount
    if (atualiza_base_pis_cofins && daNota("CATEGORIA_NOTA_COMPLEMENTO").toDouble() == 0) {
        // Skipped for a complement note, whose bases stay as they are. Both taxes start from the
        // same amount; only the exclusion step after this can make them differ.
        const double b = valor("VALOR_MERCADORIA") + despesas - desconto + valor("VALOR_FRETE");
        poe("BASE_CALCULO_PIS", b);
        poe("BASE_CALCULO_COFINS", b);
    }
    // 11: a supplier's injunction takes the stated ICMS out of those bases
    if (valor("VALOR_ICMS_DESTACADO_NFE") > 0)
        AplicaExclusoesBasePisCofins(valor("VALOR_MERCADORIA"), despesas, desconto, valor("VALOR_FRETE"));
    // 12: PIS/COFINS values
    if (tipoPisCofins == 1 || tipoPisCofins == 3) {
        // The exclusion above must already have run, since the value is taken from the base it may
        // have lowered. A rate of 1.65 on 980 gives 16.17.
        if (atualiza_valor_pis)
            poe("VALOR_PIS_NFE", valor("ALIQUOTA_PERCENTUAL_PIS") * valor("BASE_CALCULO_PIS") / 100);
        if (atualiza_valor_cofins) {
            // Without a stated ICMS the COFINS base is copied from the PIS base. With one, COFINS
            // keeps its own base, so that the exclusions aren't overwritten.
            if (valor("VALOR_ICMS_DESTACADO_NFE") == 0)
                poe("BASE_CALCULO_COFINS", valor("BASE_CALCULO_PIS"));
            poe("VALOR_COFINS_NFE", valor("ALIQUOTA_PERCENTUAL_COFINS") * valor("BASE_CALCULO_COFINS") / 100);
        }
    } else {
        // Rates and values are zeroed whatever the update flags say; the two bases are not touched
        // here.
        for (const char *c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            poe(c, 0);
    }
    // 13: ISS
    if (atualiza_base_iss)
        poe("BASE_CALCULO_ISS", valor("VALOR_MERCADORIA") + despesas - descontoImposto);
    // Freight isn't part of the ISS base: goods 1000, expenses 50 and discount 100 give 950, and a
    // rate of 5 gives 47.50.
    if (atualiza_valor_iss)
        poe("VALOR_ISS", valor("ALIQUOTA_ISS") * valor("BASE_CALCULO_ISS") / 100);
    // 14: the credit boxes, once per change of a situation
    if (sit_trib_Old != sit_trib_New || sit_trib_pis_cofins_Old != sit_trib_pis_cofins_New || sitTribIPIOld != sitTribIPINew)
        AplicaCreditosSituacao(tipoIcms, substituicao, tipoIpi, tipoPisCofins, custoPisCofins);
    // Making old and new equal is what limits the credit boxes to one reset per change. Otherwise
    // each later recomputation would set them again and undo a box the user has changed.
    sit_trib_Old = sit_trib_New;
    sit_trib_pis_cofins_Old = sit_trib_pis_cofins_New;
    sitTribIPIOld = sitTribIPINew;
    // 15: the exemption
    if (atualiza_valor_desoneracao && categoria("POSSUI_REGIME_ESPECIAL") == 1 && editando()) {
        V_Valor_ICMS = V_Valor_Desonerado = 0;
        // With an exemption rate, both the ICMS value and the exempted value are recalculated,
        // replacing the ICMS value from the earlier step. With the rate at 0, a leftover exempted
        // value is cleared and the ICMS value stays.
        if (valor("ALIQUOTA_DESONERACAO") > 0) {
            CalculaICMSDesonerado(V_Valor_ICMS, V_Valor_Desonerado, valor("ALIQUOTA_DESONERACAO"), valor("ICMS"), valor("BASE_CALCULO_ICMS"));
            poe("VALOR_ICMS_NFE", V_Valor_ICMS);
            poe("VALOR_DESONERACAO", V_Valor_Desonerado);
        } else if (valor("VALOR_DESONERACAO") > 0) {
            poe("VALOR_DESONERACAO", 0);
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AplicaCreditosSituacao(int tipoIcms, int substituicao, int tipoIpi, int tipoPisCofins, int custoPisCofins)
{
    if (!vImpostoEntradaAutomatico) {
        // PIS and COFINS credits need type 1 and the average-cost mark together. Type 3 gets tax
        // values in verifica_situacao but leaves these two boxes off.
        const bool pisCofins = tipoPisCofins == 1 && custoPisCofins == 1;
        const std::pair<TDBCheckBox *, bool> caixas[] = {
            {cbIcms, tipoIcms == 1}, {cbIcmsSt, substituicao == 1}, {cbIpi, tipoIpi == 1}, {cbPis, pisCofins}, {cbCofins, pisCofins}};
        for (const auto &c : caixas) {
            // The field is written through the box's own binding, then the click handler is called
            // by hand so that it runs even when the value didn't change. The temporary Latin-1
            // text lives until the end of the call, so its pointer is valid there but must not be
            // stored.
            escreveItem(c.first->DataLink.FieldName().toLatin1().constData(), c.second ? 1 : 0);
            if (c.first->OnClick)
                c.first->OnClick(this);
        }
    }
    sit_trib_Old = sit_trib_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaIcmsDestacado()
{
    if (!editando())
        return;
    // Copied before the recomputation, which reads the stated ICMS to reduce the PIS/COFINS bases.
    // For types other than 1 the stated amount stays as it was.
    if (V_CodigoTipoTributacao == 1)
        escreveItem("VALOR_ICMS_DESTACADO_NFE", campo("VALOR_ICMS_NFE")->Value());
    // Under a supplier's injunction the PIS/COFINS bases follow the stated ICMS; without it they stay.
    const bool liminar = LiminarExcluirICMSBasePis(daNota("CODIGO_FORNECEDOR").toDouble()) == 1;
    // The ICMS flags are false so that the value just copied isn't recalculated. PIS and COFINS
    // values follow their bases unless their own release boxes are checked.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      false, false, false, false, liminar, false, !chkLiberadoPIS->isChecked(), !chkLiberadoCOFINS->isChecked(), false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDesoneracao(int possuiRegimeEspecial)
{
    auto *aliquota = findChild<TDBEdit *>(QStringLiteral("Edt_AliquotaDesoneracao"));
    auto *valorEdit = findChild<TDBEdit *>(QStringLiteral("Edt_ValorDesoneracao"));
    const bool especial = possuiRegimeEspecial == 1;
    pinta(aliquota, especial, clr::clMenu);
    // The value edit follows its release box, while the rate edit and the box itself follow the
    // special regime.
    pinta(valorEdit, chkLiberadaValorDesoneracao->isChecked(), clr::clMenu);
    chkLiberadaValorDesoneracao->setEnabled(especial);
    // Without the regime, the rate, the value and the release flag are all zeroed, but only when
    // the item is already in edit, so that just looking at an item doesn't modify it.
    if (!especial && editando())
        for (const char *c : {"VALOR_DESONERACAO", "ALIQUOTA_DESONERACAO", "LIBERA_VALOR_DESONERACAO1"})
            escreveItem(c, 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaRecalculoDifal()
{
    const QString s = daNota("SITUACAO").toString().left(1).toUpper();
    // In these four note situations, or while the item is only being browsed, the stored DIFAL is
    // kept.
    if (s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("O") || s == QLatin1String("R") || !editando())
        return;
    // One blank field among these four is enough to skip the recalculation, so a half-filled new
    // item isn't given a DIFAL yet.
    for (const char *c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        if (campo(c)->AsString().trimmed().isEmpty())
            return;
    RecalculaDiferencialAliquota();
}

// ---- Book observations and the tax pages ------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick(QObject *)
{
    // While the window isn't visible the box's state isn't applied; with the box clear, applying
    // it would zero the observation fields of an item in edit.
    if (!isVisible())
        return;
    HabilitaObservacaoLivros(dbCheckImprimeObsLivros->isChecked());
}

// Turning the observations on only opens the edits and keeps their contents. Turning them off
// locks the edits and, when the item is in edit, clears the fields too.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaObservacaoLivros(bool habilita)
{
    for (TDBEdit *e : findChildren<TDBEdit *>()) {
        const QString f = e->DataLink.FieldName().toUpper();
        if (f == QLatin1String("IMPRIME_OBS_ALIQUOTA_ICMS") || f == QLatin1String("IMPRIME_OBS_CST_ICMS_NOTA") || f == QLatin1String("IMPRIME_OBS_ALIQUOTA_REDUCAO")
            || f == QLatin1String("IMPRIME_OBS_BASE_CALCULO_ICMS") || f == QLatin1String("IMPRIME_OBS_VALOR_ICMS"))
            pinta(e, habilita, clr::clMenu);
    }
    if (b_cst_obsicms)
        b_cst_obsicms->setEnabled(habilita);
    if (habilita)
        return;
    if (DBTextCSTOBS)
        DBTextCSTOBS->setText(QString());
    if (!editando())
        return;
    escreveItem("DESC_CST_OBS_ICMS", QVariant());
    // The list includes IMPRIME_OBS_LIVROS, the flag itself, so it returns to 0 together with the
    // amounts. The situation is a code and not an amount, so it gets Null below instead of 0.
    for (const char *c : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_LIVROS"})
        escreveItem(c, 0);
    escreveItem("IMPRIME_OBS_CST_ICMS_NOTA", QVariant());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl4Change(QObject *)
{
    // Puts the cursor in the chosen input of the page just opened. For a page not listed here, or
    // an edit that isn't found, the focus stays where it is.
    TTabSheet *p = PageControl4->ActivePage();
    QWidget *alvo = nullptr;
    if (p == TabSheet10)
        alvo = DBEdit20;
    else if (p == TSICMSST)
        alvo = findChild<TDBEdit *>(QStringLiteral("DBEditAliquotaST"));
    else if (p == TabSheet12)
        alvo = DBEdit38;
    else if (p == TabSheet13)
        alvo = DBEdit51;
    else if (p == TabSheet14)
        alvo = findChild<TDBEdit *>(QStringLiteral("DBEditBaseISS"));
    if (alvo)
        FocaControle(alvo);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cst_obsicmsClick(QObject *)
{
    FocaControle(DBEditCSTOBS);
    const QVariant v = pesquisaSituacaoIcms();
    if (v.isNull() || !MainTableItem)
        return;
    if (!editando())
        MainTableItem->Edit();
    // Written straight to the field, hence the Edit above. The exit handler is then called by hand
    // to bring the description into line.
    campo("IMPRIME_OBS_CST_ICMS_NOTA")->SetValue(v);
    DBEditCSTOBSExit(b_cst_obsicms);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit(QObject *)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    const QString cst = campo("IMPRIME_OBS_CST_ICMS_NOTA")->AsString().trimmed();
    // A blank code clears the description to Null, so the text of a situation that has been
    // removed doesn't stay on the item.
    escreveItem("DESC_CST_OBS_ICMS", cst.isEmpty() ? QVariant() : QVariant(descricaoSituacaoIcms(cst)));
}

// ---- The entry tax rules applied to the item --------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::btnVisualizaRegrasImpostosClick(QObject *)
{
    if (!MainTableItem || !F_Nota_Entrada_Detalhe_Item_RegrasImposto)
        return;
    // Passes the ids of the ICMS, IPI and PIS/COFINS rules stored on the item, so the window is
    // opened for the rules recorded there and not for ones looked up again.
    F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(valor("ID_PARAMETRO_IMP_ENT_ICMS"), valor("ID_PARAMETRO_IMP_ENT_IPI"), valor("ID_PARAMETRO_IMP_ENT_PISCOFINS"));
}
