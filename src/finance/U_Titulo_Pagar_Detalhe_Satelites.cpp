#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"

TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos = nullptr;

namespace {
void nomeia(TForm *f, const char *nome, const char *titulo)
{
    f->setObjectName(QString::fromLatin1(nome));
    f->SetCaption(QString::fromUtf8(titulo));
}
}  // namespace

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget *owner) : TForm(owner)
{
    nomeia(this, "F_Titulo_Pagar_Detalhe_Ocorrencia", "Detalhes Ocorrências");
}
TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget *owner) : TForm(owner)
{
    nomeia(this, "F_Titulo_Pagar_Detalhe_Anexos", "Título Pagar Detalhe Anexos");
}
