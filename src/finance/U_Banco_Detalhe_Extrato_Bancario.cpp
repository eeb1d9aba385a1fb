/*
 * Edits one mapping from a bank's statement text to a credit history code and a debit history
 * code. The constructor builds the controls, and Liga ties them to the dataset's columns. A code
 * may be typed or picked from a search; both routes end in HistoricoExit, which checks the code
 * and fills in its description. One routine serves both sides, with Lado supplying what differs.
 * The checks write through MainTable while the controls show the source given to Liga, so both
 * must refer to the same dataset.
 */
#include "finance/U_Banco_Detalhe_Extrato_Bancario.h"

#include "db/DatabaseError.h"
#include "finance/U_Banco.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>

namespace {

// Callers use the result without testing it, so each name passed must be a column of the dataset.
TField *campo(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c)); }

// The columns of one side of the mapping.
struct Lado {
    // codigo and descricao name columns of the edited dataset, tipo is compared with
    // ESPECIE_MOVIMENTO.TIPO, and nome is the word shown to the user. nome holds accents, so it is
    // decoded as UTF-8 while the others are read as Latin-1.
    const char *codigo, *descricao, *tipo, *nome;
};
// The two sides store to different columns, but both codes are looked up in the same
// HISTORICO_BANCARIO table; only the movement type tells them apart.
const Lado kCredito{"CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", "C", "Crédito"};
const Lado kDebito{"CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", "D", "Débito"};

}  // namespace

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    SetCaption(QStringLiteral("Banco Extrato Bancário"));
    auto *f = new QFormLayout(Panel_Client);
    DBEdit1 = new TDBEdit(Panel_Client);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->SetCharCase(TEditCharCase::ecUpperCase);
    DBEdit1->setMaxLength(100);
    f->addRow(QStringLiteral("Descrição"), DBEdit1);
    // Builds one code, button and description row. The last three parameters are references to
    // member pointers, so the members are set here, and the handlers attached further down need
    // these calls to have run.
    auto linha = [&](const char *rotulo, const char *edit, const char *botao, const char *descricao, TDBEdit *&e, TSpeedButton *&b, TDBEdit *&d) {
        auto *w = new QWidget(Panel_Client);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        e = new TDBEdit(w);
        e->setObjectName(QString::fromLatin1(edit));
        // Typing stops at five digits: 99999 is accepted, 100000 is not, nor is a minus sign. A
        // code chosen in the search is written to the field directly and doesn't pass through this
        // validator.
        e->setValidator(new QIntValidator(0, 99999, e));
        e->setMaximumWidth(80);
        b = new TSpeedButton(w, QStringLiteral("..."));
        b->setObjectName(QString::fromLatin1(botao));
        d = new TDBEdit(w);
        d->setObjectName(QString::fromLatin1(descricao));
        // The description is derived from the code by HistoricoExit, so the user can neither type
        // in it nor tab to it.
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(d, 1);
        f->addRow(QString::fromUtf8(rotulo), w);
        LigaPesquisaF3(e, b);
    };
    linha("Histórico Bancário Crédito", "DBEdit2", "b_banco", "edtDescCredito", DBEdit2, b_banco, edtDescCredito);
    linha("Histórico Bancário Débito", "DBEdit3", "b_bancoDeb", "edtDescDebito", DBEdit3, b_bancoDeb, edtDescDebito);
    chkAtualizaExtrato = new TDBCheckBox(Panel_Client, QStringLiteral("Atualiza Extrato"));
    chkAtualizaExtrato->setObjectName(QStringLiteral("chkAtualizaExtrato"));
    f->addRow(chkAtualizaExtrato);
    rgFormaBusca = new TDBRadioGroup(Panel_Client, QStringLiteral("Forma Busca"));
    rgFormaBusca->setObjectName(QStringLiteral("rgFormaBusca"));
    rgFormaBusca->SetItems({QStringLiteral("Texto Exato"), QStringLiteral("Texto Iniciado Por")});
    // Matched to the captions by position: choosing "Texto Iniciado Por", the second item, stores
    // "1". Reordering one list without the other would change the meaning of saved rows.
    rgFormaBusca->Values = {QStringLiteral("0"), QStringLiteral("1")};
    f->addRow(rgFormaBusca);

    DBEdit2->OnExit = [this](QObject *) { HistoricoExit(true); };
    DBEdit3->OnExit = [this](QObject *) { HistoricoExit(false); };
    b_banco->OnClick = [this](QObject *) { PesquisaHistorico(true); };
    b_bancoDeb->OnClick = [this](QObject *) { PesquisaHistorico(false); };
    FirstTabField = DBEdit1;
    resize(560, 260);
}

void TF_Banco_Detalhe_Extrato_Bancario::Liga(TDataSource *historicos)
{
    const std::pair<TDBEdit *, const char *> edits[] = {{DBEdit1, "HISTORICO_CORRESPONDENTE"},
                                                        {DBEdit2, kCredito.codigo},
                                                        {edtDescCredito, kCredito.descricao},
                                                        {DBEdit3, kDebito.codigo},
                                                        {edtDescDebito, kDebito.descricao}};
    for (const auto &[e, c] : edits) {
        e->SetDataSource(historicos);
        e->SetDataField(QString::fromLatin1(c));
    }
    chkAtualizaExtrato->SetDataSource(historicos);
    chkAtualizaExtrato->SetDataField(QStringLiteral("ATUALIZA_EXTRATO"));
    rgFormaBusca->SetDataSource(historicos);
    rgFormaBusca->SetDataField(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"));
}

// Validates one side's code in three steps: blank, existence, then movement type. The description
// is written last, so a refused code doesn't bring its description into the record.
void TF_Banco_Detalhe_Extrato_Bancario::HistoricoExit(bool credito)
{
    const Lado &l = credito ? kCredito : kDebito;
    TDataSet *ds = MainTable;
    // In browse state nothing is being edited, so merely passing through the field runs no query
    // and shows no message.
    if (!ds || ds->State() == TDataSetState::dsBrowse)
        return;
    TField *codigo = campo(ds, l.codigo);
    TDBEdit *edit = credito ? DBEdit2 : DBEdit3;
    // A side may be left empty: null or spaces alone clear the description and skip both checks,
    // so no stale text stays beside a blank code.
    if (codigo->IsNull() || codigo->AsString().trimmed().isEmpty()) {
        campo(ds, l.descricao)->Clear();
        return;
    }
    // Callers don't test a result after this, so they rely on Abort leaving the method by
    // exception; the focus is put back on the offending edit before that happens.
    auto recusa = [&](const QString &texto) {
        MessageBox(texto, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(edit);
        Abort();
    };
    const QVariant descricao = BuscaValor(QStringLiteral("NOVRA_FIN.HISTORICO_BANCARIO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QString(), codigo->Value());
    // A null here counts as an unknown code, so a history row whose DESCRICAO is null is refused
    // as well.
    if (descricao.isNull())
        recusa(QStringLiteral("Histórico Bancário Inexistente."));
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 3467*/ E.TIPO FROM NOVRA_FIN.HISTORICO_BANCARIO H\n"
                                         "  JOIN NOVRA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\n"
                                         " WHERE H.CODIGO_HISTORICO_BANCARIO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo->Value());
    q->Open();
    // The inner join gives no row when the history has no matching movement kind, and that is
    // refused like a wrong type. For example, a code whose TIPO is "D" entered on the credit side
    // gives "Histórico Bancário não é do tipo 'Crédito'." The empty test comes first so that no
    // field is read without a row.
    if (q->IsEmpty() || q->Fields(0)->AsString() != QLatin1String(l.tipo))
        recusa(QStringLiteral("Histórico Bancário não é do tipo '%1'.").arg(QString::fromUtf8(l.nome)));
    campo(ds, l.descricao)->SetValue(descricao);
}

void TF_Banco_Detalhe_Extrato_Bancario::PesquisaHistorico(bool credito)
{
    const Lado &l = credito ? kCredito : kDebito;
    // The column order matters: the result asked for is column 2, the code, with the description
    // in column 1. The type is put into the text through %1, so only histories of this side are
    // offered, while :WordSearch is left as a parameter for the search.
    const QVariant codigo = PesquisaCodigo(QStringLiteral("SELECT /*PRG# 3467*/ H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\"\n"
                                                          "  FROM NOVRA_FIN.HISTORICO_BANCARIO H\n"
                                                          "  JOIN NOVRA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\n"
                                                          " WHERE E.TIPO = '%1'\n"
                                                          "   AND H.DESCRICAO LIKE :WordSearch")
                                               .arg(QLatin1String(l.tipo)),
                                           2, true);
    // No choice was made, so the record is left untouched and isn't put into edit state.
    if (codigo.isNull() || !codigo.isValid())
        return;
    TDataSet *ds = MainTable;
    // Needed before the assignment, and also because HistoricoExit returns at once in browse
    // state, which would leave the description unfilled. A record already being inserted or edited
    // keeps its state.
    if (ds->State() == TDataSetState::dsBrowse)
        ds->Edit();
    campo(ds, l.codigo)->SetValue(codigo);
    // Called directly because setting the field from code doesn't depend on the edit losing focus;
    // this fills the description and applies the same checks as a typed code.
    HistoricoExit(credito);
}
