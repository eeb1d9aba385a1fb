// Which controls of the payable title editor a title allows on show: by its state, origin,
// approval, payments and note, and by what its opener allows; and the close that undoes it.
#include "finance/U_Titulo_Pagar_Detalhe.h"

#include "db/DataSet.h"
#include <algorithm>
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QAction>
#include <QRadioButton>

namespace {

// Sets the state outright instead of combining it with the current one, so among several calls for
// the same control the last one wins; AplicaEstado relies on this. Null entries are skipped.
void liga(std::initializer_list<QWidget *> ws, bool on)
{
    for (QWidget *w : ws)
        if (w)
            w->setEnabled(on);
}

// Menu entries are actions, not widgets, so they need their own version of liga with the same
// rules.
void ligaItens(std::initializer_list<QAction *> itens, bool on)
{
    for (QAction *i : itens)
        if (i)
            i->setEnabled(on);
}

// The origins whose titles come from an incoming note, whose page the editor then shows.
bool origemDeNota(const QString &origem)
{
    return origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
}

QString texto(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c))->AsString(); }

// The SQL must name its parameter :CHAVE and its result N. It is meant for COUNT queries, which
// return a row even when nothing matches, so there is no test for an empty result.
int contaLinhas(const QString &sql, const QVariant &chave)
{
    auto q = NovaConsulta(sql);
    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    q->Open();
    return q->FieldByName(QStringLiteral("N"))->AsInteger();
}

}  // namespace

// Brings the controls back to an open state so that the locks of one title do not reach the next.
// A control that AplicaEstado learns to lock should be added here unless it is set anew on each
// run, as AjustaDataEmissao does with DBDateEdit1.
void TF_Titulo_Pagar_Detalhe::HabilitaTudo()
{
    liga({DBEdit1, DBEdit2, b_Fornecedor, DBEdit13, B_Local, DBEdit15, B_Especie, DBEdit20, b_Empresa, DBEdit4, b_indice, DBEdit7,
          dbMultaPerc, DBEdit8, dbMoraPerc, DBEdit9, DBEdit12, DBEdit14, DBEdit11, DBEdit16, dbEdtTaxaBoleto, DBDateEdit2, DBDateEdit3,
          DBDateEdit4, edmObservacao, edmObservacaoPagEletronico, AdrockDBCalcEdit4, RG_Origem, B_Novo, DBEdit10, b_Banco, DBEdit18,
          B_Contrato, dbdtDocumento, b_Matricula, DBComboBox1, edtFavorecido, btnFavorecido, SpeedButton1, SpeedButton2, SpeedButton3, b_adiciona,
          b_modifica, b_exclui, b_add_ocorrencia, b_del_ocorrencia, TabSheet5},
         true);
    ligaItens({Adiciona1, Modifica1, Exclui1}, true);
    // The closed note's lock made every edit read-only.
    for (TDBEdit *e : Panel_Client->findChildren<TDBEdit *>())
        if (e != edtCgcFavorecido)
            e->setReadOnly(false);
    // The memos are not reached by the loop over TDBEdit, so their read-only state is reset by
    // name.
    edmObservacao->setReadOnly(false);
    edmObservacaoPagEletronico->setReadOnly(false);
    B_Novo->setVisible(true);
    // Origins are also disabled one button at a time, and enabling the group does not bring back a
    // button that was disabled itself. Origin A is switched off again right after, so the order of
    // these two steps matters.
    for (QRadioButton *b : RG_Origem->findChildren<QRadioButton *>())
        b->setEnabled(true);
    HabilitaItemOrigem(QStringLiteral("A"), false);
}

// Applies the opener's choice between an editable and a read-only view. AplicaEstado calls it
// after the approval rules because it reads two of their results: whether RG_Origem is enabled and
// altera_distribuicao.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    const bool replica = ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    liga({DBEdit20, b_Empresa}, !replica);
    DBEdit20->setReadOnly(replica);
    const bool ativo = AtivaOuDesativa;
    liga({DBEdit13, B_Local}, ativo);
    // Inside an incoming note the origin and the New button are left as they are. Elsewhere the
    // origin is combined with its present state, so an editable view cannot reopen one that
    // approval has locked: true and false stay false.
    if (!Contexto.juntoNotaEntrada) {
        RG_Origem->setEnabled(ativo && RG_Origem->isEnabled());
        if (ativo)
            B_Novo->setVisible(true);
        B_Novo->setEnabled(ativo);
    }
    // "G&erar Parcelas" stays as the opener left it. In the read-only view the cost lines may still
    // be changed by a user allowed to change approved distributions.
    liga({DBEdit4, b_indice, dbMultaPerc, DBEdit8, dbMoraPerc, DBEdit9, DBEdit12, DBEdit14, DBEdit16, DBEdit11, dbEdtTaxaBoleto, DBEdit1}, ativo);
    // Either right is enough: in a read-only view with altera_distribuicao set, the three cost
    // buttons are still enabled.
    liga({b_adiciona, b_modifica, b_exclui}, ativo || altera_distribuicao);
    ligaItens({Adiciona1, Modifica1, Exclui1}, ativo);
    if (!ativo)
        Novo1->setEnabled(false);
    if (ativo)
        liga({b_add_ocorrencia, b_del_ocorrencia, b_Matricula, GridAnexos}, true);
    edmObservacao->setReadOnly(!ativo);
    edmObservacaoPagEletronico->setReadOnly(!ativo);
    // These are only switched off here. AplicaEstado has already decided them by state and
    // approval, and passing true for an editable view would reopen what an approved title had
    // locked.
    if (!ativo)
        liga({DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7, AdrockDBCalcEdit4, DBDateEdit4}, false);
}

// Applies only with the list visible and a title of origin D or P. It leaves D selectable and
// disables M, T, A, P and O, plus C if the form offers it or else L.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    if (!Contexto.listaVisivel || !MainTable || !MainTable->Active())
        return;
    const QString origem = texto(MainTable, "ORIGEM");
    if (origem != QLatin1String("D") && origem != QLatin1String("P"))
        return;
    for (const char *c : {"M", "T", "A", "P", "O"})
        HabilitaItemOrigem(QString::fromLatin1(c), false);
    if (CodigosOrigem.indexOf(QStringLiteral("C")) < 0)
        HabilitaItemOrigem(QStringLiteral("L"), false);
    else
        HabilitaItemOrigem(QStringLiteral("C"), false);
    HabilitaItemOrigem(QStringLiteral("D"), true);
}

// Lets an existing title with P selected be turned into a D while its approval status is N or V.
// It changes only the enabled state, so an edit made read-only earlier in AplicaEstado stays
// read-only.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    TDataSet *ds = MainTable;
    if (ds->State() != TDataSetState::dsEdit || RG_Origem->ItemIndex() != IndiceOrigem(QStringLiteral("P")))
        return;
    const QString situacao = texto(ds, "SITUACAO_APROVACAO");
    if (situacao != QLatin1String("N") && situacao != QLatin1String("V"))
        return;
    liga({DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15, B_Especie, edmObservacao, edmObservacaoPagEletronico, RG_Origem}, true);
    // Looks at no more than the first seven codes, and at fewer if the list is shorter. With M, T,
    // D and P in the list, D is enabled and the other three are disabled.
    for (int i = 0; i < std::min<int>(7, CodigosOrigem.size()); ++i)
        HabilitaItemOrigem(CodigosOrigem[i], CodigosOrigem[i] == QLatin1String("D"));
}

// Sets the controls for the current title in layers: state and approval first, then the opener's
// view, then special origins, and last the locks of closed notes and withholding. Each layer
// overwrites the one before, so moving a block changes the result. The title dataset must be open,
// and it may be written to here as well: a missing origin, cleared due dates or the data of a
// return.
void TF_Titulo_Pagar_Detalhe::AplicaEstado()
{
    TDataSet *ds = MainTable;
    const TDataSetState estado = ds->State();
    const bool editavel = estado == TDataSetState::dsInsert || estado == TDataSetState::dsEdit;
    const bool nota = Contexto.juntoNotaEntrada;
    const QVariant chave = ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    const bool metodoC = ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
    lblEmissao->SetCaption(metodoC ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));
    // A title without an origin becomes M, but only while the dataset accepts changes. The origin
    // is read after this, so a title that has just received M follows the M rules all the way
    // down.
    if (editavel && texto(ds, "ORIGEM").isEmpty())
        ds->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    const QString origem = texto(ds, "ORIGEM");
    // An advance's notes are the titles it compensates.
    TabSheet6->SetCaption(origem == QLatin1String("A") ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
    // The notice about a cheque request only informs; it locks nothing.
    if (BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_PAGAR"), QStringLiteral("PEDIDO_CHEQUE"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), chave)
            .toInt() == 1)
        MessageBox(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
    const bool replica = ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    auto replicacao = [&] {
        liga({DBEdit20, b_Empresa}, !replica);
        DBEdit20->setReadOnly(replica);
    };

    auto paginaNota = [&](bool visivel) {
        TabSheet6->SetTabVisible(visivel);
        Label32->setVisible(visivel);
    };

    if (estado == TDataSetState::dsInsert) {
        if (!nota)
            RG_Origem->setEnabled(true);
        liga({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor},
             true);
        // The note page and its label depend on the origin just read, so a new title that
        // defaulted to M shows them.
        paginaNota(origemDeNota(origem));
    } else if (ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1) {
        const QString situacao = texto(ds, "SITUACAO_APROVACAO");
        // Both A and V count as approved here. V still gets some fields back later, in
        // habilita_origem_previsao, when the selected origin is P.
        const bool aprovado = situacao == QLatin1String("A") || situacao == QLatin1String("V");
        if (!aprovado) {
            if (!nota)
                RG_Origem->setEnabled(true);
            liga({DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor,
                  AdrockDBCalcEdit4, DBDateEdit4},
                 true);
            paginaNota(origemDeNota(origem));
        } else if (origem != QLatin1String("P")) {
            // An approved title shows the note it may come from, whatever its origin.
            TabSheet6->SetTabVisible(true);
            liga({DBEdit13, B_Local, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                  b_Fornecedor, AdrockDBCalcEdit4, DBDateEdit4},
                 false);
            if (!nota)
                RG_Origem->setEnabled(false);
            // On an approved title DBEdit1 and the two memos stay open although the fields around
            // them are locked.
            DBEdit1->setEnabled(true);
            edmObservacao->setReadOnly(false);
            edmObservacaoPagEletronico->setReadOnly(false);
        } else {
            // An approved title of origin P stays largely editable, and its note page is hidden.
            if (!nota)
                RG_Origem->setEnabled(true);
            liga({DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7}, true);
            TabSheet6->SetTabVisible(false);
        }
        if (aprovado) {
            // Who may change approved distributions has the cost buttons.
            auto f = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = USER"));
            f->Open();
            if (!f->IsEmpty()) {
                // Kept in a member because AtivaDesativaControle, called further down, sets the
                // same buttons again and needs it. If the database user has no employee row, the
                // previous value stays.
                altera_distribuicao = f->FieldByName(QStringLiteral("ALTERAR_DISTRIBUICAO"))->AsInteger() != 0;
                liga({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
            }
        }
        replicacao();
    }
    // A title that has both an integration date and a legacy record number gets its origin back,
    // even if approval disabled it just above.
    if (!texto(ds, "DATA_INTEGRACAO").isEmpty() && ds->FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX"))->AsInteger() != 0 && !nota)
        RG_Origem->setEnabled(true);
    gerou_parcela = 0;
    if (nota && (Contexto.modoNota == QLatin1String("Adiciona") || Contexto.modoNota == QLatin1String("AdicionaImpostoRetido"))) {
        // When a note adds a title and the opener gave no due date, both due dates are emptied.
        // The AdicionaImpostoRetido mode keeps them.
        if (Contexto.modoNota == QLatin1String("Adiciona") && Contexto.insereDataVencimento.isEmpty() && editavel) {
            ds->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->Clear();
            ds->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Clear();
        }
        // The exit handlers are called by hand because the user has not passed through these
        // fields.
        LocalExit();
        EmpresaExit();
        DBDateEdit2->setFocus();
    }
    AtivaDesativaControle();
    if (metodoC) {
        // Titles of the legacy system keep their local and supplier editable.
        const int legado = BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_PAGAR"), QStringLiteral("NUMERO_RECNO_DATAFLEX"),
                                      QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), chave)
                               .toInt();
        if (legado != 0) {
            liga({DBEdit13, B_Local, DBEdit2, b_Fornecedor}, true);
            SetColor(DBEdit2, clr::clWhite);
        }
        if (editavel) {
            // The due date is bound from the dataset, so a change not yet saved already counts,
            // while the other columns come from the stored title. The fields are read by position
            // below, so the order of the SELECT must be kept.
            auto q = NovaConsulta(QStringList{
                QStringLiteral("SELECT /*PRG #4044*/ NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO,"),
                QStringLiteral("       TRUNC(:DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE) AS DIAS"),
                QStringLiteral("  FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE")});
            q->ParamByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->SetValue(ds->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->Value());
            q->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
            q->Open();
            if (!q->IsEmpty()) {
                if (q->Fields(0)->AsInteger() != 0)
                    liga({DBEdit13, B_Local}, true);
                else if (estado == TDataSetState::dsEdit)
                    liga({DBEdit13, B_Local}, q->Fields(2)->AsFloat() > 1);
                // Comes after the day count in order to override it: a title opened with
                // Contexto.titulo, or one whose status is N, keeps these fields open however near
                // the due date is.
                if (estado == TDataSetState::dsEdit && (Contexto.titulo || q->Fields(1)->AsString() == QLatin1String("N")))
                    liga({DBEdit13, B_Local}, true);
            }
        }
    }

    // For a return, company, supplier and amount come from the opener and the issue date from the
    // server's clock rather than the workstation's. The dataset has to be in edit or insert, as
    // these fields are written without a test.
    if (Contexto.utiliza_devolucao == 1) {
        ds->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Contexto.empresaDevolucao);
        ds->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(Contexto.fornecedorDevolucao);
        ds->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
            ->SetValue(BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"),
                                  QString(), Contexto.fornecedorDevolucao));
        ds->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(Contexto.valorDevolucao);
        ds->FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(DataHoraServidor());
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        // The wizard makes one title: no instalments from it.
        b_parcela->setEnabled(false);
        DBEdit1->setFocus();
    }

    // The currency of a title that has payments stays as it was paid.
    if (DBEdit4->isEnabled()) {
        const bool pagamentos =
            contaLinhas(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) AS N FROM NOVRA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                        chave) > 0;
        liga({DBEdit4, b_indice}, !pagamentos);
    }
    // A new title needs a company, so this takes back the replication lock that
    // AtivaDesativaControle has just applied.
    if (estado == TDataSetState::dsInsert) {
        liga({DBEdit20, b_Empresa}, true);
        DBEdit20->setReadOnly(false);
    }
    DefineLocalCobrancaUsuario();

    // Origin O cannot be chosen by hand: other titles lose the option, and a title that already
    // has it loses the whole group.
    if (origem != QLatin1String("O"))
        HabilitaItemOrigem(QStringLiteral("O"), false);
    else
        RG_Origem->setEnabled(false);
    if (editavel)
        HabilitaItemOrigem(QStringLiteral("L"), false);

    // For origin L this closes the main fields, including some reopened above, and leaves the
    // electronic payment note writable. That memo needs both calls, since it may be disabled,
    // read-only or both.
    if (origem == QLatin1String("L")) {
        liga({DBEdit1, DBEdit2, b_Fornecedor, DBEdit13, B_Local, DBEdit15, B_Especie, DBEdit20, b_Empresa, DBEdit4, b_indice, DBEdit7,
              dbMultaPerc, DBEdit8, dbMoraPerc, DBEdit9, DBEdit12, DBEdit14, DBEdit11, DBEdit16, dbEdtTaxaBoleto, DBDateEdit1, DBDateEdit2,
              DBDateEdit3, DBDateEdit4, edmObservacao, AdrockDBCalcEdit4, RG_Origem},
             false);
        edmObservacaoPagEletronico->setEnabled(true);
        edmObservacaoPagEletronico->setReadOnly(false);
    }
    VerificaFechamentoCambio();
    HabilitaItemOrigem(QStringLiteral("A"), false);
    if (origem == QLatin1String("A"))
        liga({RG_Origem, DBEdit2, b_Fornecedor, b_parcela}, false);
    desabilita_origem_avulso();
    // An existing title opened with the list visible loses these fields whatever the earlier steps
    // allowed.
    if (estado == TDataSetState::dsEdit && Contexto.listaVisivel)
        liga({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
              DBEdit11, RG_Origem, AdrockDBCalcEdit4, DBDateEdit4},
             false);
    const bool retido = !ds->FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->IsNull();
    if (v_nota_entrada_fechado || retido) {
        // Edits become read-only so their text stays readable, while memos, buttons, radio groups
        // and dates are disabled. AdrockDBCalcEdit4 is skipped because its lock depends on whether
        // the note is closed, which is settled below. The sweep takes in every speed button on the
        // panel, so the ones still needed have to be enabled after it.
        for (QWidget *w : Panel_Client->findChildren<QWidget *>()) {
            if (w == AdrockDBCalcEdit4)
                continue;
            if (auto *e = qobject_cast<TDBEdit *>(w))
                e->setReadOnly(true);
            else if (qobject_cast<TDBMemo *>(w) || qobject_cast<TSpeedButton *>(w) || qobject_cast<TRadioGroup *>(w) ||
                     qobject_cast<TDBDateEdit *>(w))
                w->setEnabled(false);
        }
        b_parcela->setEnabled(false);
        // Its cost lines and modalities can be looked at ("M&odifica" opens them to view); a
        // withholding title of an open note may also lose a modality and take occurrences.
        liga({b_modifica, SpeedButton2}, true);
        liga({b_adiciona, b_exclui}, false);
        liga({SpeedButton3}, !v_nota_entrada_fechado);
        if (v_nota_entrada_fechado)
            liga({AdrockDBCalcEdit4, DBComboBox1}, false);
        else
            liga({edmObservacao, edmObservacaoPagEletronico, TabSheet5, b_add_ocorrencia, b_del_ocorrencia}, true);
    }
    // Has to follow the lock above, otherwise the fields it enables would be disabled again.
    habilita_origem_previsao();
    if (origem == QLatin1String("T")) {
        B_Novo->setVisible(false);
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    // Also applies to a title that received M by default at the top, and it overrides the company
    // fields opened for an insert.
    if (origem == QLatin1String("M"))
        liga({DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}, false);
    // Colours follow the final enabled state, so this comes after the locks. An edit that is
    // merely read-only is still enabled and stays white.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit2, DBEdit4})
        SetColor(w, w->isEnabled() ? clr::clWhite : clr::clBtnFace);
    AjustaDataEmissao();
    // The favoured party is chosen before the payment modalities, which take its account.
    const bool semModalidade = contaLinhas(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) AS N FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE "
                                                          "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                                           chave) == 0;
    liga({edtFavorecido, btnFavorecido}, semModalidade);
}

// The opener may supply a function that decides whether the issue date can be changed. If there is
// none the date is locked, and testing for it first avoids calling an empty function. It runs
// after the colour loop and sets both state and colour, so its answer is the final one for
// DBDateEdit1.
void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao()
{
    const bool livre = Contexto.habilitarDataEmissao && Contexto.habilitarDataEmissao();
    DBDateEdit1->setEnabled(livre);
    SetColor(DBDateEdit1, livre ? clr::clWhite : clr::clBtnFace);
}
