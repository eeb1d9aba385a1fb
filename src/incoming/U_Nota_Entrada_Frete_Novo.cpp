/*
 * Edits one link between a freight invoice and a goods invoice, turning a supplier code and an
 * invoice number into the invoice's SEQUENCIAL_NOTA_ENTRADA. Leaving the supplier edit fills in
 * the name and enables the invoice search, which offers only that supplier's notes in the company
 * of the open detail form. Both B_GravaClick and B_NovoClick first run the pending exit handlers,
 * then ObtemSequencialNota, then the base class. A failed lookup calls Abort, so the base class
 * isn't reached and the record isn't stored without its key.
 */
#include "incoming/U_Nota_Entrada_Frete_Novo.h"
#include "incoming/CamposNota.h"
#include "incoming/SaidaAlterada.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

TF_Nota_Entrada_Frete_Novo *F_Nota_Entrada_Frete_Novo = nullptr;

namespace {

using nota_entrada::campo;

// The supplier's incoming invoices in the company, newest issue first.
const char *const kNotasFornecedor =
    "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"
    " WHERE N.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA\n";

}  // namespace

TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Frete_Novo"));
    SetCaption(QStringLiteral("Rateio de Frete"));
    TFormBuilder b(Panel_Client);
    DBEdit1 = b.Campo(QStringLiteral("Fornecedor"), "DBEdit1", "CODIGO_FORNECEDOR", 80);
    b_fornecedor = b.Lupa("b_fornecedor");
    DBTextRazaoSocial = b.Texto("DBTextRazaoSocial", "RAZAO_SOCIAL", 2);
    b.Linha();
    DBEditNota = b.Campo(QStringLiteral("Nota Entrada"), "DBEditNota", "NOTA_ENTRADA", 80);
    b_Nota = b.Lupa("b_Nota");
    FirstTabField = DBEdit1;
    nota_entrada::ligaSaida(DBEdit1, [this](QObject *s) { DBEdit1Exit(s); });
    b_fornecedor->OnClick = [this](QObject *s) { b_fornecedorClick(s); };
    b_Nota->OnClick = [this](QObject *s) { b_NotaClick(s); };
    const std::pair<TEdit *, TSpeedButton *> lupas[] = {{DBEdit1, b_fornecedor}, {DBEditNota, b_Nota}};
    for (const auto &l : lupas)
        nota_entrada::lupaNoF3(l.first, l.second);
    resize(520, 160);
}

// Holds just the two parameters of kNotasFornecedor; a query with more conditions adds its own to
// the returned map.
QVariantMap TF_Nota_Entrada_Frete_Novo::binds() const
{
    return {{QStringLiteral("CODIGO_FORNECEDOR"), campo(MainTable, "CODIGO_FORNECEDOR")->Value()}, {QStringLiteral("CODIGO_EMPRESA"), empresa()}};
}

// Null when the detail form or its table isn't there. Bound to the searches, a null company equals
// no row in SQL, so they find nothing.
QVariant TF_Nota_Entrada_Frete_Novo::empresa() const
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    return d && d->MainTable ? d->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant();
}

void TF_Nota_Entrada_Frete_Novo::FormShow()
{
    TF_DetailGrid2::FormShow();
    // The invoice search needs a supplier, so it starts disabled; DBEdit1Exit enables it once a
    // code is present.
    b_Nota->setEnabled(false);
    if (isVisible())
        DBEdit1->setFocus();
}

void TF_Nota_Entrada_Frete_Novo::b_fornecedorClick(QObject *)
{
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", "
                                                              "F.CGC \"CGC\", E.FANTASIA \"Fantasia\"\n"
                                                              "  FROM NOVRA_MAT.FORNECEDOR F LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"),
                                               2, 1, 1, pgWordSearch);
    // A null result means nothing was chosen, and the supplier already in the record stays.
    if (v.isNull() || !MainTable)
        return;
    campo(MainTable, "CODIGO_FORNECEDOR")->SetValue(v);
    // The code was set on the field and not typed in the edit, so the exit handler is called
    // directly to refresh the name and the invoice button.
    DBEdit1Exit(b_fornecedor);
    nota_entrada::lembraTexto(DBEdit1);
}

// Keeps the supplier's name and the invoice button in step with the code: a null code clears the
// name, and a blank one disables the button.
void TF_Nota_Entrada_Frete_Novo::DBEdit1Exit(QObject *)
{
    if (!MainTable)
        return;
    TField *fornecedor = campo(MainTable, "CODIGO_FORNECEDOR");
    campo(MainTable, "RAZAO_SOCIAL")->SetValue(fornecedor->IsNull() ? QVariant()
                                                                    : BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                                                                 QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor->Value()));
    b_Nota->setEnabled(!fornecedor->AsString().trimmed().isEmpty());
}

void TF_Nota_Entrada_Frete_Novo::b_NotaClick(QObject *)
{
    // Without a supplier the list would bind an empty code and have nothing to offer.
    if (!b_Nota->isEnabled())
        return;
    if (isVisible())
        DBEditNota->setFocus();
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ N.NOTA_ENTRADA \"Nota Entrada\", N.SERIE \"Série\", N.ESPECIE \"Espécie\", "
                                                      "N.DATA_ENTRADA \"Data Entrada\"\n")
                                           + QString::fromLatin1(kNotasFornecedor) + QStringLiteral(" ORDER BY N.DATA_EMISSAO DESC"),
                                       binds(), 1, 2, 3, pgWordSearch);
    // Only the number is stored here. The key is looked up on saving, so if two invoices of this
    // supplier share the number, the clerk is asked again then.
    if (!v.isNull())
        campo(MainTable, "NOTA_ENTRADA")->SetValue(v);
}

// Sets SEQUENCIAL_NOTA_ENTRADA from the supplier, company and number in the record. No match
// aborts, a single match is taken without asking, and several open a list to choose from.
void TF_Nota_Entrada_Frete_Novo::ObtemSequencialNota()
{
    const QString texto = campo(MainTable, "NOTA_ENTRADA")->AsString().trimmed();
    bool inteiro = false;
    // The whole trimmed text must be an integer: " 123 " passes, while "123/1" and an empty field
    // are refused.
    const qlonglong numero = texto.toLongLong(&inteiro);
    if (!inteiro) {
        MessageBox(QStringLiteral("Número da Nota de Entrada inválido! Informe um número inteiro."), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        if (isVisible())
            DBEditNota->setFocus();
        Abort();
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ N.NOTA_ENTRADA \"Nota Entrada\", N.SERIE \"Série\", N.ESPECIE \"Espécie\", "
                                         "N.DATA_ENTRADA \"Data Entrada\", N.DATA_EMISSAO \"Data Emissão\", N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\"\n")
                          + QString::fromLatin1(kNotasFornecedor) + QStringLiteral("   AND N.NOTA_ENTRADA = :NOTA_ENTRADA\n ORDER BY N.DATA_EMISSAO DESC"));
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(campo(MainTable, "CODIGO_FORNECEDOR")->Value());
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa());
    q->ParamByName(QStringLiteral("NOTA_ENTRADA"))->SetAsFloat(double(numero));
    q->Open();
    int linhas = 0;
    // Two rows are enough to know that the number is ambiguous, so the count stops there and tells
    // only none, one or several.
    for (q->First(); !q->Eof() && linhas < 2; q->Next())
        ++linhas;
    TField *sequencial = campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA");
    if (linhas == 0) {
        MessageBox(QStringLiteral("Nenhuma Nota de Entrada com o Número ") + texto + QStringLiteral(" cadastrada para este Fornecedor nesta Empresa!"),
                   QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        if (isVisible())
            DBEditNota->setFocus();
        Abort();
    }
    if (linhas == 1) {
        // The count has moved past the single row, so the cursor must go back before its key is
        // read.
        q->First();
        sequencial->SetValue(q->FieldByName(QStringLiteral("Sequencial"))->Value());
        return;
    }
    MessageBox(QStringLiteral("Existe  mais de uma Nota de Entrada com o Número ") + texto + QStringLiteral(" cadastrada para este Fornecedor") + QChar('\r')
                   + QStringLiteral("Por favor clique em OK e selecione a Nota desejada"),
               QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    // The list runs the same SQL as the query above, which has a third parameter that binds()
    // doesn't supply.
    QVariantMap ligados = binds();
    ligados.insert(QStringLiteral("NOTA_ENTRADA"), double(numero));
    // The sixth column of that SQL is the key, the value stored below; a column added before it
    // would shift the position given here.
    const QVariant v = PesquisaGlobal5(q->SQL.Text(), ligados, 6, 2, 3, pgWordSearch);
    if (!v.isNull())
        sequencial->SetValue(v);
    // Nothing chosen on a new tie: nothing to store, the editor stays open.
    if (sequencial->IsNull())
        Abort();
}

void TF_Nota_Entrada_Frete_Novo::B_GravaClick(QObject *sender)
{
    // The number still in its edit (the button takes no focus) is the one looked up.
    ExecutaOnExit();
    ObtemSequencialNota();
    TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Nota_Entrada_Frete_Novo::B_NovoClick(QObject *sender)
{
    // As in the save, the pending edit must reach the record before the lookup reads it, and the
    // lookup must succeed before the base class goes on to a new record.
    ExecutaOnExit();
    ObtemSequencialNota();
    TF_DetailGrid2::B_NovoClick(sender);
}
