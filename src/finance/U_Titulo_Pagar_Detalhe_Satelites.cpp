/*
 * Keeps the payment modality form's global pointer, null until other code sets it, and names and
 * captions the form when it is built.
 */
#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"

TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {
void nomeia(TForm *f, const char *nome, const char *titulo)
{
    f->setObjectName(QString::fromLatin1(nome));
    f->SetCaption(QString::fromUtf8(titulo));
}
}  // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget *owner) : TForm(owner)
{
    nomeia(this, "F_Titulo_Pagar_Detalhe_Modalidade", "Modalidade de Pagamento");
}
